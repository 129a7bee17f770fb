#pragma once
// What the launcher does with the class file the desktop hands it: it checks the argument and
// the Java kit, writes the test page VIVERER.html next to the class, and starts the applet viewer
// on the page, detached, so the viewer outlives the launcher. Each outcome is a status with four
// lines for the status window; status 0 is claimed only once the viewer has started.
#include <cstdint>
#include <string>

namespace launcher {

enum Status : int32_t {
    Started = 0,        // the applet is being shown
    NoArgument = 1,
    NotAClassFile = 2,  // the argument's extension is not ".class"
    NoKit = 3,          // no kit directory, or no runnable <kit>/bin/java in it
    NoClassFile = 4,    // the class file does not exist
    PageNotWritten = 5, // VIVERER.html could not be written next to the class
    ViewerNotStarted = 6,
    NoSettings = 7,     // the settings could not be read
    OpenClassFolder = 8, // another user can write into a folder of the viewer's class path
};

struct StatusLines {
    std::string Label2;
    std::string Label3;
    std::string Label4;
    std::string Label5;
};

// The status window's four lines (English only) for the status and the first argument as given;
// detail: the reason, for the statuses that carry one (5 to 8).
StatusLines StatusText(int32_t status, const std::string& argument, const std::string& detail = {});

// Statuses 1 to 4 for the first argument (empty when none was given) and the kit directory; 0
// when the applet can be shown.
int32_t CheckArgument(const std::string& argument, const std::string& kitDirectory);

// VIVERER.html for the class file name (with its extension): nine lines ended by CR LF.
std::string LauncherPageText(const std::string& classFileName);

// Writes the page next to the class file (made absolute, its case kept) and starts
// <kit>/bin/java -classpath <lib>:<userlib> <viewer> <page address> there, detached: the viewer
// finds its own classes first. 0, or 5, 6 or 8 with the reason in detail; 8 (nothing written or
// started) when another user than root and the program tree's owner can write into lib or
// userlib (platform::checkProgramFolder).
int32_t ShowApplet(const std::string& classFile, const std::string& kitDirectory, const std::string& programDirectory,
                   std::string& detail);

} // namespace launcher
