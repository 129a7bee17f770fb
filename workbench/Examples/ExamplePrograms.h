#pragma once
// The example programs of the "Applets" page. Each button copies the example's helper classes,
// sounds and pictures from the data directory into the temporary directory (which is on the
// class path), overwriting older copies, and opens the example's source from DATA as a Java page.
// A copy that fails is skipped, so the example runs without that file; a missing source opens
// nothing and says nothing.
#include <span>
#include <string>
#include <vector>

namespace workbench {

struct ExampleCopy {
    const char* source;  // relative to the program directory
    const char* target;  // relative to the temporary directory
};

struct ExampleProgram {
    const char* button;
    std::vector<const char*> directories;  // made in the temporary directory when missing
    std::vector<ExampleCopy> copies;
    const char* page;                      // the source, relative to the program directory
};

namespace ExamplePrograms {

std::span<const ExampleProgram> All();

// Makes the directories and copies the files; throws platform::FileError when a directory
// cannot be made (the example is then not opened).
void CopyFiles(const ExampleProgram& example, const std::string& programDirectory, const std::string& tempDirectory);

// The source file of the example.
std::string PageFile(const ExampleProgram& example, const std::string& programDirectory);

} // namespace ExamplePrograms

} // namespace workbench
