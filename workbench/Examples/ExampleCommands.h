#pragma once
// The buttons of the "Applets" page: each copies its example's files into the temporary
// directory and opens its source as a page (ExamplePrograms).
#include "workbench/Core/CommandTable.h"
#include "workbench/Examples/ExamplePrograms.h"

#include <functional>
#include <string>

namespace workbench {

class ExampleCommands {
public:
    // Opens a file into a page as the File menu does (the one routine that opens pages).
    using OpenPage = std::function<bool(const std::string& name, bool showErrors)>;

    ExampleCommands();
    void Attach(OpenPage openPage);

    void Run(const ExampleProgram& example);

    const CommandTable& Commands() const { return commands_; }

private:
    OpenPage openPage_;
    CommandTable commands_;
};

} // namespace workbench
