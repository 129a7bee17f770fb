#pragma once
// The thirteen named colours of java.awt.Color, for turning a colour name into Java source.
#include <array>
#include <cstdint>
#include <string>

class TJavaColorSet {
public:
    static constexpr int Count = 13;

    std::array<std::string, Count> Names;
    std::array<int32_t, Count> Red{};
    std::array<int32_t, Count> Green{};
    std::array<int32_t, Count> Blue{};

    TJavaColorSet();

    // The Java expression for a colour value: a value that already holds "java.awt.Color" is
    // returned as it is; a colour name (case matters) gives "java.awt.Color(r,g,b)"; anything
    // else gives black.
    std::string ToJavaColor(const std::string& value) const;
};

// The one instance, created by the program's main (`JavaColors = new TJavaColorSet;`) and kept
// until the program ends. Null until then.
extern TJavaColorSet* JavaColors;
