/*
 * Builds the starting text of project files as lists of lines and writes nothing to disk itself.
 * MainTemplate and BaseClassTemplate give the path of a template, which Load takes to read the
 * file and put the class name in. ImportLines and HtmlPage make their lines from their arguments
 * alone, and ImportOfNewClass works on a text already made. The functions share no state that
 * changes, so they can be called in any order.
 */
#include "workbench/Project/ProjectTemplates.h"

#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"
#include "toolbox/Toolbox.h"

#include <regex>

namespace workbench::ProjectTemplates {

std::vector<std::string> Load(const std::string& templateFile, const std::string& className, Replace replace)
{
    // A template that cannot be read gives an empty list, so a caller tells failure from success
    // only by the list being empty.
    const auto bytes = platform::readFileBytes(templateFile);
    if (!bytes)
        return {};
    const std::string name = toolbox::getFilenameBody(className);
    std::vector<std::string> lines = platform::splitLines(platform::decodeText(*bytes).utf8);
    for (std::string& line : lines) {
        size_t from = 0;
        for (size_t at = line.find(NamePlaceholder, from); at != std::string::npos; at = line.find(NamePlaceholder, from)) {
            line.replace(at, NamePlaceholder.size(), name);
            // The break leaves only the inner loop, so FirstOccurrence means the first placeholder
            // on each line, not the first in the template.
            if (replace == Replace::FirstOccurrence)
                break;
            // The search goes on behind the inserted name. Starting again at its first character
            // would never end if the name itself held the placeholder.
            from = at + name.size();
        }
    }
    return lines;
}

std::string MainTemplate(int32_t projectType)
{
    switch (projectType) {
    case 0: return platform::programPath("DATA/SAL.pre");
    case 1: return platform::programPath("DATA/APP.pre");
    case 2: return platform::programPath("DATA/TWI.pre");
    case 4: return platform::programPath("DATA/bc.pre");
    // Type 3 ends here too: the numbers have a gap between 2 and 4.
    default: return {};
    }
}

std::vector<std::string> ImportLines(const TProjectdata& project)
{
    // Each line goes above the ones before it: the last one inserted stands first.
    std::vector<std::string> inserted;
    if (project.ProjectType == 0 && project.ImportApplet)
        inserted.push_back("import java.applet.*;");
    inserted.push_back("import java.lang.*;");
    if (project.ImportBeans)
        inserted.push_back("import java.beans.*;");
    if (project.ImportAwt)
        inserted.push_back("import java.awt.*;");
    if (project.ImportNet)
        inserted.push_back("import java.net.*;");
    if (project.ImportUtil)
        inserted.push_back("import java.util.*;");
    if (project.ImportIo)
        inserted.push_back("import java.io.*;");
    // The reversal puts the last line pushed on top. A project of type 0 with ImportApplet and
    // ImportIo collects applet, lang, io and returns io, lang, applet.
    return {inserted.rbegin(), inserted.rend()};
}

std::vector<std::string> HtmlPage(const std::string& title, const std::string& className, int32_t width,
                                  int32_t height)
{
    return {"<HTML>",
            "<HEAD>",
            "<TITLE>" + title + "</TITLE>",
            "</HEAD>",
            "<BODY>",
            "<APPLET code=" + className + ".class" + " width=" + std::to_string(width) +
                " height=" + std::to_string(height) + ">",
            "</APPLET>",
            "</BODY>",
            "</HTML>"};
}

std::string BaseClassTemplate(const std::string& baseClass)
{
    return platform::programPath("DATA/" + baseClass + ".pre");
}

bool HasVisualForm(const std::string& baseClass, int32_t fileKind)
{
    return baseClass == "Frame" || baseClass == "Window" || (baseClass == "Dialog" && fileKind == 0);
}

std::vector<std::string> ImportOfNewClass(const std::vector<std::string>& newText, const std::string& className)
{
    // The whole declaration up to its semicolon must stand on one line, with nothing but blanks
    // before it. The pattern is static, so it is built once and not at every call.
    static const std::regex packageLine(R"(^\s*package\s+([A-Za-z_$][\w$]*(\s*\.\s*[A-Za-z_$][\w$]*)*)\s*;)");
    for (const std::string& line : newText) {
        std::smatch match;
        if (std::regex_search(line, match, packageLine)) {
            std::string package = match[1];
            // Java allows blanks around the dots, and the pattern takes them along: "package a .
            // b;" with the class C becomes "import a.b.C;".
            std::erase_if(package, [](char c) { return c == ' ' || c == '\t'; });
            return {"import " + package + "." + className + ";"};
        }
    }
    return {};
}

} // namespace workbench::ProjectTemplates
