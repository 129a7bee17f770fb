#pragma once
// The HTML pages that show an applet: the test page VIVERER.html that the run road writes into
// the class output directory for a source, and the project's own page, which has the same nine
// lines with the project's name. Lines end with CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace run {

inline constexpr std::string_view ShowPageName = "VIVERER.html";

// <HTML>, <HEAD>, <TITLE>title</TITLE>, </HEAD>, <BODY>, <APPLET code=<className>.class width=W
// height=H>, </APPLET>, </BODY>, </HTML>.
std::vector<std::string> AppletPageLines(std::string_view title, std::string_view className, int32_t width,
                                         int32_t height);
// The lines joined, each ended by CR LF.
std::string PageText(const std::vector<std::string>& lines);

// The class a source's page shows or runs: the source's base name, after the package its
// preprocessed copy in the temporary directory declares ("a.b.App"), when it declares one.
std::string ClassOfSource(std::string_view sourceFile, const std::string& tempDirectory);

} // namespace run
