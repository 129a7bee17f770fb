/*
 * Passes the editor pages' requests on to the main window's widgets and to the workbench commands.
 * It holds both by reference and owns neither, so they have to outlive it.
 */
#include "workbench/Files/MainFormPageHost.h"

#include "workbench/Core/TMainForm.h"
#include "workbench/Core/TWindowBar.h"
#include "workbench/Core/WorkbenchCommands.h"

#include <QAction>
#include <QLabel>

namespace workbench {

void MainFormPageHost::ShowStatusText(const std::string& text)
{
    mainForm_.StatusLine->setText(QString::fromStdString(text));
}

void MainFormPageHost::UpdateColors(const std::string& fileName)
{
    commands_.UpdateColors(fileName);
}

TGeneralOption MainFormPageHost::GeneralOptions() const
{
    // Returned by value: the pages get the options as they are now and have to ask again to see a
    // later change.
    return mainForm_.Options;
}

void MainFormPageHost::ChooseMenu()
{
    commands_.ChooseMenu();
}

void MainFormPageHost::AddWindow(QWidget* window, const std::string& caption)
{
    mainForm_.WindowBar->AddWindow(window, QString::fromStdString(caption));
}

void MainFormPageHost::RemoveWindow(QWidget* window)
{
    mainForm_.WindowBar->RemoveWindow(window);
}

void MainFormPageHost::EditorsWindowShown()
{
    // A menu without this item is accepted, and nothing happens then.
    if (QAction* item = mainForm_.item("AEditors1"))
        item->setVisible(true);
}

} // namespace workbench
