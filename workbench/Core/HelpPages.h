#pragma once
// Which help page a help request opens. The program's own help is a set of HTML pages in the
// program tree's HELP directory; the reference help lies in the directory of its setting.
#include <string>

namespace workbench::HelpPages {

constexpr const char* kContentsPage = "HELP/MERIDOLE.html";
// The start page of a reference help made of HTML pages, beside its Wayfinder.hlp.
constexpr const char* kReferenceStartPage = "index.html";

// The contents page of the program's help.
std::string contentsPage(const std::string& programDirectory);
// The page of a help context number; an unknown number gives the contents page.
std::string contextPage(const std::string& programDirectory, int context);
// The reference help in its directory: its start page index.html when the directory holds one
// beside Wayfinder.hlp (as the program tree's WAYFINDER does), else the file Wayfinder.hlp.
std::string referenceHelp(const std::string& referenceHelpDirectory);

} // namespace workbench::HelpPages
