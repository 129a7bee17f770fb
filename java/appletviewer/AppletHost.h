#pragma once
// How the workbench and the launcher hand a page to the applet viewer, the Java program
// meridole.appletviewer.AppletViewer in the program tree's lib: the page's address, the JVM
// that runs it and the environment it runs in, and the page file itself.
#include <string>
#include <string_view>
#include <utility>

namespace applethost {

// The viewer's main class; lib beside the program holds it.
inline constexpr std::string_view MainClass = "meridole.appletviewer.AppletViewer";

// The viewer's exit codes (see AppletViewer.java).
enum ExitCode : int {
    Closed = 0,
    NoPage = 1,
    NoApplet = 2,
    NoClass = 3,
    NotAnApplet = 4,
    AppletFailed = 5,
    NoDisplay = 6,
    AppletHung = 7, // closed, a life step of the applet had not returned when the close's time was up
};

// Every JVM the system starts runs with a UTF-8 locale, whatever the workbench's own is.
inline const std::pair<std::string, std::string> JvmLocale{"LC_ALL", "C.UTF-8"};

// "file://" and the absolute path, every byte but letters, digits, "-._~" and '/'
// percent-encoded: "/tmp/a b/P.html" -> "file:///tmp/a%20b/P.html".
std::string PageUrl(std::string_view absolutePath);

// <kit>/bin/java.
std::string JavaProgram(std::string_view kitDirectory);
// A regular file the user may execute.
bool Runnable(const std::string& path);

// Writes a page atomically; a symbolic link planted under its name is replaced, never written
// through. Throws platform::FileError.
void WritePage(const std::string& path, std::string_view text);

} // namespace applethost
