#pragma once
// The texts a project starts with: the main source made from a template of the data directory
// with the chosen import lines above it, the project's HTML page, and the text of a new file
// made from the template of its base class. "\Name\" in a template stands for the class name.
#include "editor/settings/TVars.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace workbench::ProjectTemplates {

inline constexpr std::string_view NamePlaceholder = "\\Name\\";

enum class Replace { EveryOccurrence, FirstOccurrence };

// The template's lines with "\Name\" replaced by the class name (the body of className); an
// empty list when the template cannot be read.
std::vector<std::string> Load(const std::string& templateFile, const std::string& className, Replace replace);

// The main-source template of a project type in the data directory ("SAL.pre", "APP.pre",
// "TWI.pre", "bc.pre"); empty for a type without one.
std::string MainTemplate(int32_t projectType);

// The lines above the template text of a new project's main source, top to bottom: io, util,
// net, awt, beans (each when chosen), lang, then applet for a standalone application.
std::vector<std::string> ImportLines(const TProjectdata& project);

// The nine lines of an HTML page that shows the applet class <name>.class at the given size.
std::vector<std::string> HtmlPage(const std::string& title, const std::string& className, int32_t width,
                                  int32_t height);

// The new-file template of a base class: "<base class>.pre" of the data directory.
std::string BaseClassTemplate(const std::string& baseClass);

// Whether a new file made from the template of a base class gets a visual form: frames and
// windows always, dialogs only as Java sources (file kind 0).
bool HasVisualForm(const std::string& baseClass, int32_t fileKind);

// The line that makes a new class known to the main source: "import <package>.<name>;" when the
// new text declares a package, nothing for a class of the unnamed package (which cannot be
// imported).
std::vector<std::string> ImportOfNewClass(const std::vector<std::string>& newText, const std::string& className);

} // namespace workbench::ProjectTemplates
