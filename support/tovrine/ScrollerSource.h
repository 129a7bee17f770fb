#pragma once
// The Java source of a scroller applet: a text that runs across the applet from right to left.
#include <string>
#include <string_view>

namespace tovrine {

struct ScrollerSettings {
    std::string className = "Ticker";
    std::string text = "Welcome to my home page!";
    int step = 2;    // pixels per frame
    int delay = 40;  // milliseconds per frame
};

// A Java class name: an ASCII identifier that is no keyword.
bool isJavaClassName(std::string_view name);

// The text as a Java string literal, quotes included; every character outside printable ASCII
// is written as an escape, so the source reads the same in any encoding.
std::string javaStringLiteral(std::string_view utf8);

std::string scrollerAppletSource(const ScrollerSettings& settings);

} // namespace tovrine
