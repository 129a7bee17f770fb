#pragma once
// What the workbench does with the one argument of its command line.
#include <string>

namespace workbench {

struct CommandLineArgument {
    // Each test compares the argument's extension (from its last '.') without case.
    static bool isJavaSource(const std::string& argument);
    static bool isProject(const std::string& argument);
    static bool isWizard(const std::string& argument);
    // The source file a ".java" argument names: "file://" (any case) taken off the front.
    static std::string sourceFileName(const std::string& argument);
};

} // namespace workbench
