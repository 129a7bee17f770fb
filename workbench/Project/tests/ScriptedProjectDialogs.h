/*
 * Stands in for the user in tests: each scripted dialog call takes the next answer from the front
 * of a queue, and an empty queue means that the user enters nothing. For the three real forms a
 * call runs the whileShown hook, prepares the form, lets the queued function fill it and press a
 * button, and then reads the outcome from the form. The functions at the end build such scripts,
 * so a test sets the form pointers, queues its scripts and only then starts the action that opens
 * the dialogs.
 */
#pragma once
// The project concern's dialogs as the tests drive them: the file names answer from a script,
// the three dialogs of the concern are the real forms, filled and pressed by the script the way
// a user would (only their modal loop is left out).
#include "workbench/Core/FileDialogs.h"
#include "workbench/Core/InspectorLink.h"
#include "workbench/Project/ProjectDialogs.h"
#include "workbench/Project/dialogs/TGetNewProFileName.h"
#include "workbench/Project/dialogs/TNewProPath.h"
#include "workbench/Project/dialogs/TNewProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace workbench::testing {

// An empty queue gives a default value: an empty string for a name, or an empty function, which
// tests false, for a script. The value is moved out first because pop_front destroys the element
// and returns nothing.
template <typename T>
T nextOf(std::deque<T>& queue)
{
    if (queue.empty())
        return {};
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// Only the open dialog is scripted here. Save and PDF names come back empty and printing is
// cancelled, whatever the test queues.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::deque<std::string> openNames;
    std::string OpenFileName() override { return nextOf(openNames); }
    std::string SaveFileName(const std::string&) override { return {}; }
    PrintChoice Print(QPrinter&) override { return PrintChoice::Cancelled; }
    std::string PdfFileName(const std::string&) override { return {}; }
    void PrintSetup(QPrinter&) override {}
};

class ScriptedProjectDialogs : public ProjectDialogs {
public:
    // The forms belong to the test and are not deleted here. Each pointer must be set before its
    // dialog is asked for, since it is used without a check.
    TNewProject* newProject = nullptr;
    TNewProPath* newProPath = nullptr;
    TGetNewProFileName* newFileName = nullptr;
    std::deque<std::string> openNames;
    std::deque<std::string> saveNames;
    std::deque<std::function<void(TNewProject&)>> newProjects;
    std::deque<std::function<void(TNewProPath&)>> paths;
    std::deque<std::function<void(TGetNewProFileName&)>> newFiles;
    // Counts each time the dialog is asked for, whether it is confirmed or not.
    int newProjectsShown = 0;
    // The project file each Save as dialog opened on.
    std::vector<std::string> saveDialogsOpenedOn;
    // Runs once while the next dialog is up, as timers do in its modal loop.
    std::function<void()> whileShown;

    std::string OpenProjectFileName() override
    {
        up();
        return nextOf(openNames);
    }
    std::string SaveProjectFileName(const std::string& projectFile) override
    {
        up();
        // Noted before the answer is taken, so a dialog left without a name is recorded too.
        saveDialogsOpenedOn.push_back(projectFile);
        return nextOf(saveNames);
    }
    bool NewProject() override
    {
        up();
        ++newProjectsShown;
        // Prepare comes before the script, so what the script enters is what stands in the end.
        newProject->Prepare();
        if (auto user = nextOf(newProjects))
            user(*newProject);
        // This form answers with its own Confirmed flag; the two below are asked for their dialog
        // result.
        return newProject->Confirmed;
    }
    std::optional<std::string> NewProjectPath() override
    {
        up();
        newProPath->Prepare();
        if (auto user = nextOf(paths))
            user(*newProPath);
        if (newProPath->result() != QDialog::Accepted)
            return std::nullopt;
        // TakeResults runs only after the form was accepted, and before Path is read.
        newProPath->TakeResults();
        return newProPath->Path;
    }
    std::optional<NewFileChoice> NewFileName() override
    {
        up();
        newFileName->Prepare();
        if (auto user = nextOf(newFiles))
            user(*newFileName);
        if (newFileName->result() != QDialog::Accepted)
            return std::nullopt;
        newFileName->TakeResults();
        return NewFileChoice{newFileName->FileName, newFileName->Extension, newFileName->BaseClass};
    }

private:
    void up()
    {
        // The hook is taken out before it runs. If it opens a dialog itself it isn't run a second
        // time, and it may set a new hook for the next dialog.
        if (auto hook = std::exchange(whileShown, nullptr))
            hook();
    }
};

struct RecordingInspector : InspectorLink {
    // One list for both calls, so a test can check their order as well as their number.
    std::vector<std::string> calls;
    void ShowInspector() override { calls.push_back("show"); }
    void HideInspector() override { calls.push_back("hide"); }
};

// What the user enters in the new-project dialog before pressing OK.
inline std::function<void(TNewProject&)> newProjectEntries(const std::string& name, const std::string& directory,
                                                           QRadioButton* TNewProject::*type, bool allImports = false,
                                                           bool noImports = false)
{
    // Everything is captured by value: the script runs later, when the strings passed in may be
    // gone. The radio button is given as a pointer to member, so a test can name it before there
    // is a dialog to look it up in.
    return [=](TNewProject& dialog) {
        dialog.Edit1->setText(QString::fromStdString(name));
        dialog.Edit2->setText(QString::fromStdString(directory));
        (dialog.*type)->click();
        for (QCheckBox* box : {dialog.CheckBox1, dialog.CheckBox5, dialog.CheckBox3, dialog.CheckBox4, dialog.CheckBox2,
                               dialog.CheckBox6}) {
            // With neither flag the boxes stay as the dialog set them. With both, noImports wins
            // because it comes second.
            if (allImports)
                box->setChecked(true);
            if (noImports)
                box->setChecked(false);
        }
        // Pressed last, since click() runs the button's handlers at once and they must find the
        // fields filled.
        dialog.Button2->click();
    };
}

inline std::function<void(TNewProPath&)> pathEntry(const std::string& directory)
{
    return [=](TNewProPath& dialog) {
        dialog.Edit1->setText(QString::fromStdString(directory));
        dialog.Button2->click();
    };
}

inline std::function<void(TGetNewProFileName&)> newFileEntries(const std::string& name, const std::string& base,
                                                               bool insertion = false)
{
    return [=](TGetNewProFileName& dialog) {
        dialog.Edit1->setText(QString::fromStdString(name));
        (insertion ? dialog.RadioButton2 : dialog.RadioButton1)->setChecked(true);
        // If the combo box isn't editable, Qt ignores a text that matches no entry and the earlier
        // choice stays.
        dialog.ComboBox1->setCurrentText(QString::fromStdString(base));
        dialog.Button1->click();
    };
}

} // namespace workbench::testing
