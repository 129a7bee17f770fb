#include "workbench/Window/WindowCommands.h"

#include "editor/pages/TTabform.h"

namespace workbench {

WindowCommands::WindowCommands()
{
    commands_ = CommandTable{
        {"AEditors1", [this] { AEditors1Click(); }},
        {"Symboleanordnen1", [this] { Symboleanordnen1Click(); }},
    };
}

void WindowCommands::Attach(TTabform& pages)
{
    pages_ = &pages;
}

void WindowCommands::AEditors1Click()
{
    if (!pages_)
        return;
    if (pages_->isMinimized())
        pages_->showNormal();
    else
        pages_->show();
    pages_->raise();
    pages_->activateWindow();
}

} // namespace workbench
