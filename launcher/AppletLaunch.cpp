/*
 * Turns a class file argument into a running applet viewer, or into a status code with text to
 * show for it. CheckArgument screens the argument and the kit without changing anything.
 * ShowApplet repeats none of those checks, so it belongs after a CheckArgument result of Started;
 * it then writes the page and launches the JVM on it. StatusText maps either result to four lines.
 * Nothing is kept between calls: the status and the detail string carry the outcome.
 */
#include "launcher/AppletLaunch.h"

#include "editor/settings/Init.h"
#include "java/appletviewer/AppletHost.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace launcher {

namespace {

std::string lowerCase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a signed char above 127 would give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// The extension: from the last '.' after the last separator, '.' included; empty without one.
std::string extensionOf(const std::string& path)
{
    const std::string name = platform::fileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

StatusLines StatusText(int32_t status, const std::string& argument, const std::string& detail)
{
    const std::string trying = "Trying to execute: " + argument;
    const std::string failed = "An error occured:";
    const std::string usage = "(LAUNCHER *.CLASS)";
    switch (status) {
    case Started:
        return {trying, "No errors occured.", "Start should be successfully.", "Viewing applet..."};
    case NoArgument:
        return {"Trying to execute: Nothing.", failed, "No parameter was overgiven.", usage};
    case NotAClassFile:
        return {trying, failed, "Can only start *.CLASS files.", usage};
    case NoKit:
        return {trying, failed, "Can\u00B4t find JAVA path.", "Start MERIDOLE! and choose Options | Directories."};
    case NoClassFile:
        return {trying, failed, "Can\u00B4t find the class file.", usage};
    case PageNotWritten:
        return {trying, failed, "Can\u00B4t write VIVERER.html.", detail};
    case ViewerNotStarted:
        return {trying, failed, "Can\u00B4t start the applet viewer.", detail};
    case OpenClassFolder:
        return {trying, failed, "Can\u00B4t trust the viewer's classes.", detail};
    // NoSettings lands here, and so does a status without a case of its own, so a new status needs
    // its case above.
    default:
        return {trying, failed, "Can\u00B4t read the settings.", detail};
    }
}

// The first failing test decides the status: "notes.txt" gives NotAClassFile even when the kit is
// also missing. Started here only means that ShowApplet may go ahead.
int32_t CheckArgument(const std::string& argument, const std::string& kitDirectory)
{
    if (argument.empty())
        return NoArgument;
    if (lowerCase(extensionOf(argument)) != ".class")
        return NotAClassFile;
    if (!Init::IsDirectory(kitDirectory) || !applethost::Runnable(applethost::JavaProgram(kitDirectory)))
        return NoKit;
    if (!platform::fileExists(argument))
        return NoClassFile;
    return Started;
}

std::string LauncherPageText(const std::string& classFileName)
{
    std::string text;
    // The bare literals are wrapped in std::string because a braced list in a range-for needs
    // elements of one type. Only the title is lowercased; the code attribute keeps its case, since
    // Java class names are case-sensitive.
    for (const std::string& line : {std::string("<HTML>"), std::string("<HEAD>"),
                                    "<TITLE>" + lowerCase(classFileName) + "</TITLE>", std::string("</HEAD>"),
                                    std::string("<BODY>"), "<APPLET code= " + classFileName + " width=470 height=300>",
                                    std::string("</APPLET>"), std::string("</BODY>"), std::string("</HTML>")})
        text += line + "\r\n";
    return text;
}

int32_t ShowApplet(const std::string& classFile, const std::string& kitDirectory, const std::string& programDirectory,
                   std::string& detail)
{
    // Runs before the page is written, so a refusal leaves nothing behind. A folder added to the
    // class path below belongs in this list too.
    for (const char* folder : {"lib", "userlib"}) {
        if (const std::optional<platform::FolderRefusal> refusal = platform::checkProgramFolder(folder)) {
            detail = refusal->text();
            return OpenClassFolder;
        }
    }
    // For "a/../B.class" in /home/u this gives /home/u/B.class, so the page becomes
    // /home/u/VIVERER.html.
    const std::filesystem::path absolute = std::filesystem::absolute(classFile).lexically_normal();
    const std::string directory = absolute.parent_path().string();
    const std::string page = platform::joinPath(directory, "VIVERER.html");
    try {
        applethost::WritePage(page, LauncherPageText(absolute.filename().string()));
    } catch (const platform::FileError& failure) {
        // Only a positive reason is an errno value that strerror can describe; otherwise the fixed
        // sentence is used.
        detail = failure.reason() > 0 ? std::strerror(failure.reason()) : "The page cannot be written.";
        return PageNotWritten;
    }

    platform::ProcessStart how;
    how.program = applethost::JavaProgram(kitDirectory);
    // The JVM searches lib before userlib, so lib wins when both hold the same class. What follows
    // the main class goes to the viewer as its own argument.
    how.arguments = {"-classpath",
                     platform::joinPath(programDirectory, "lib") + ":" + platform::joinPath(programDirectory, "userlib"),
                     std::string(applethost::MainClass), applethost::PageUrl(page)};
    how.workingDirectory = directory;
    how.environment = {applethost::JvmLocale};
    // A group of its own: what ends the launcher does not end the viewer.
    how.newProcessGroup = true;
    try {
        // Success means only that the start did not throw; later viewer errors are not reported
        // here. If it throws, the page already written stays on disk.
        platform::Process::start(how).detach();
    } catch (const platform::ProcessError& failure) {
        detail = std::strerror(failure.errorNumber());
        return ViewerNotStarted;
    }
    return Started;
}

} // namespace launcher
