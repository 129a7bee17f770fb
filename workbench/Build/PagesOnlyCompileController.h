#pragma once
// Compiling without a project: single pages with the settings' compiler options, javac's
// messages in an output window of the compile road's own. The project controller takes its
// place once it is part of the program (BuildCommands::SetController).
#include "workbench/Build/CompileController.h"

class TTabform;

namespace build {

class PagesOnlyCompileController : public CompileController {
public:
    PagesOnlyCompileController(TTabform& pages, CompilerOutput& output) : pages_(pages), output_(output) {}

    TProjectdata Project() const override;
    bool IsFullyOpened() override { return true; }
    std::vector<std::string> ProjectFiles() override { return {}; }
    TCompilerOptionsRec CompilerOptions() override;
    void WriteCompilerOptions(const TCompilerOptionsRec& options) override;
    void WriteFileOrder(const std::vector<std::string>&) override {}
    TEditor* MainEditor() override { return nullptr; }
    TEditor* FindEditor(const std::string& fileName) override;
    TEditor* OpenMainSource() override { return nullptr; }
    CompilerOutput& Output() override { return output_; }
    // Without a project there are no visual forms of a project to serialise.
    void SerializeBeans() override {}

private:
    TTabform& pages_;
    CompilerOutput& output_;
};

} // namespace build
