/*
 * Builds the HTML page that shows an applet and finds the class name to put into it.
 * AppletPageLines gives the lines without line ends and PageText adds them, after the last line
 * too.
 */
#include "workbench/Run/AppletPages.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "toolbox/Toolbox.h"
#include "workbench/Core/ClassFiles.h"

namespace run {

std::vector<std::string> AppletPageLines(std::string_view title, std::string_view className, int32_t width,
                                         int32_t height)
{
    return {"<HTML>",
            "<HEAD>",
            "<TITLE>" + std::string(title) + "</TITLE>",
            "</HEAD>",
            "<BODY>",
            "<APPLET code=" + std::string(className) + ".class width=" + std::to_string(width) +
                " height=" + std::to_string(height) + ">",
            "</APPLET>",
            "</BODY>",
            "</HTML>"};
}

std::string PageText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string ClassOfSource(std::string_view sourceFile, const std::string& tempDirectory)
{
    const std::string body = toolbox::getFilenameBody(sourceFile);
    const std::optional<std::string> copy = platform::readFileBytes(platform::joinPath(tempDirectory, body + ".java"));
    // The package is read from the preprocessed copy, not from the source itself. For App.java
    // with "package a.b;" in the copy the result is "a.b.App"; if the copy can't be read, it is
    // just "App".
    const std::string package = copy ? build::JavaPackage(platform::splitLines(*copy)) : std::string();
    return package.empty() ? body : package + "." + body;
}

} // namespace run
