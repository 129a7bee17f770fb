/*
 * Holds a fixed table of examples and the steps that prepare one for opening. A caller picks a row
 * from All, passes it to CopyFiles to fill the temporary directory, and gets from PageFile the
 * path of the source to open. The functions share only the constant table and keep no state
 * between calls.
 */
#include "workbench/Examples/ExamplePrograms.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <filesystem>

namespace workbench::ExamplePrograms {

namespace fs = std::filesystem;

namespace {

// A subdirectory used in a copy's target is also listed in its row's directories, so it exists
// before the copying starts. Source and target may differ in case, as in dithercanvas.class and
// Dithercanvas.class.
const ExampleProgram kExamples[] = {
    {"SpeedButton23",
     {"Audio", "Images"},
     {{"DATA/AUDIO/beep.au", "Audio/beep.au"},
      {"DATA/AUDIO/ding.au", "Audio/ding.au"},
      {"DATA/AUDIO/joy.au", "Audio/joy.au"},
      {"DATA/AUDIO/return.au", "Audio/return.au"},
      {"DATA/IMAGES/cross.gif", "Images/cross.gif"},
      {"DATA/IMAGES/not.gif", "Images/not.gif"}},
     "DATA/TicTacToe.bsp"},
    {"SpeedButton24", {}, {}, "DATA/Blink.bsp"},
    {"SpeedButton25", {}, {}, "DATA/Chart.bsp"},
    {"SpeedButton26",
     {},
     {{"DATA/dithercontrols.class", "Dithercontrols.class"}, {"DATA/dithercanvas.class", "Dithercanvas.class"}},
     "DATA/DitherTest.bsp"},
    {"SpeedButton27",
     {},
     {{"DATA/Drawpanels.class", "Drawpanels.class"}, {"DATA/Drawcontrols.class", "Drawcontrols.class"}},
     "DATA/DrawTest.bsp"},
    {"SpeedButton28",
     {},
     {{"DATA/ArcCanvas.class", "ArcCanvas.class"}, {"DATA/ArcControls.class", "ArcControls.class"}},
     "DATA/ArcTest.bsp"},
    {"SpeedButton29",
     {"sounds"},
     {{"DATA/SOUNDS/adapt-or-die.au", "sounds/adapt-or-die.au"},
      {"DATA/SOUNDS/cannot.be.completed.au", "sounds/cannot.be.completed.au"},
      {"DATA/SOUNDS/danger,danger...!.au", "sounds/danger,danger...!.au"},
      {"DATA/SOUNDS/ip.au", "sounds/ip.au"},
      {"DATA/SOUNDS/that.hurts.au", "sounds/that.hurts.au"},
      {"DATA/SOUNDS/thin.bell.au", "sounds/thin.bell.au"},
      {"DATA/SOUNDS/tiptoe.thru.the.tulips.au", "sounds/tiptoe.thru.the.tulips.au"}},
     "DATA/MouseTrack.bsp"},
};

} // namespace

std::span<const ExampleProgram> All()
{
    // The span views the static table, so it stays valid after the call.
    return kExamples;
}

void CopyFiles(const ExampleProgram& example, const std::string& programDirectory, const std::string& tempDirectory)
{
    for (const char* directory : example.directories) {
        const std::string path = platform::joinPath(tempDirectory, directory);
        if (platform::directoryExists(path))
            continue;
        // With an error code the library does not throw its own exception, so a failure leaves
        // here as a FileError carrying the path.
        std::error_code error;
        fs::create_directory(path, error);
        if (error)
            throw platform::FileError(platform::FileError::Access::Write, path, error.value(),
                                      "Cannot create the directory " + path + ": " + error.message());
    }
    // A source that yields no bytes is passed over and the loop goes on.
    for (const ExampleCopy& copy : example.copies)
        if (const auto bytes = platform::readFileBytes(platform::joinPath(programDirectory, copy.source)))
            platform::writeFileAtomically(platform::joinPath(tempDirectory, copy.target), *bytes);
}

// Only joins the paths: the source is neither copied nor checked for existence.
std::string PageFile(const ExampleProgram& example, const std::string& programDirectory)
{
    return platform::joinPath(programDirectory, example.page);
}

} // namespace workbench::ExamplePrograms
