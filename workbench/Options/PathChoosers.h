#pragma once
// The choosers behind the directories dialog's browse buttons: the directory chooser of pickers
// for the kit, output and help directories, and an open dialog for the browser program that
// offers "executable files" (files the user may run) and "all files". Tests script them.
#include <string>

class QWidget;

namespace workbench {

class PathChoosers {
public:
    virtual ~PathChoosers() = default;
    // The chosen directory; empty when cancelled.
    virtual std::string BrowseDirectory() = 0;
    // The chosen program file, starting at the current one; empty when cancelled.
    virtual std::string ChooseProgram(const std::string& current) = 0;
};

class QtPathChoosers : public PathChoosers {
public:
    explicit QtPathChoosers(QWidget* owner) : owner_(owner) {}
    std::string BrowseDirectory() override;
    std::string ChooseProgram(const std::string& current) override;

private:
    QWidget* owner_;
};

} // namespace workbench
