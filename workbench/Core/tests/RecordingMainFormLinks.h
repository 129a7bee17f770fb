/*
 * Stands in for the workbench behind a main window under test. Requests from the window become
 * text entries or counts that a test compares afterwards, while the answers come from public
 * fields the test sets beforehand. The links object holds the commands by value and hands out a
 * reference to them, so it must outlive a window that uses it. Posting a message is the exception
 * to the recording: it goes on to the platform.
 */
#pragma once
// Main-window links and workbench commands that record what the main window asks for.
#include "editor/settings/TVars.h"
#include "platform/Endpoint.h"
#include "workbench/Core/MainFormLinks.h"

#include <string>
#include <vector>

namespace workbench::testing {

// Entries are the method name, followed by a colon and the argument where there is one.
// EditorPageCount, ActivePageLines and Timer1Timer stay out of calls, so polling and timer ticks
// do not disturb an expected list.
class RecordingCommands : public WorkbenchCommands {
public:
    std::vector<std::string> calls;
    // Changes only when a test sets it; opening or closing files through these commands leaves it
    // alone.
    int pages = 0;
    bool openSucceeds = true;
    bool closeAllAnswer = true;
    std::vector<std::string> activeLines;
    int timerTicks = 0;

    void ChooseMenu() override { calls.push_back("ChooseMenu"); }
    void UpdateDialogLanguage(int language) override { calls.push_back("UpdateDialogLanguage:" + std::to_string(language)); }
    void UpdateColors(const std::string& name) override { calls.push_back("UpdateColors:" + name); }
    void BuildPalettes() override { calls.push_back("BuildPalettes"); }
    bool DateiOeffnen(const std::string& name, bool showErrors) override
    {
        // The flag goes last: opening "/a.java" with showErrors set gives
        // "DateiOeffnen:/a.java:1". The entry is made even when openSucceeds is false.
        calls.push_back("DateiOeffnen:" + name + (showErrors ? ":1" : ":0"));
        return openSucceeds;
    }
    void OpenProjectFile(const std::string& name) override { calls.push_back("OpenProjectFile:" + name); }
    void AppletwizardExecute(const std::string& name) override { calls.push_back("AppletwizardExecute:" + name); }
    // The request is recorded whichever answer the test chose, so a refused close shows up too.
    bool CloseAllFiles() override { calls.push_back("CloseAllFiles"); return closeAllAnswer; }
    std::string KeepUnsavedPages() override { calls.push_back("KeepUnsavedPages"); return {}; }
    int EditorPageCount() override { return pages; }
    void ApplyEditorOptions(bool lines, bool bak, bool brackets) override
    {
        // The three flags become digits in parameter order: lines and brackets on with bak off
        // gives "ApplyEditorOptions:101".
        calls.push_back(std::string("ApplyEditorOptions:") + (lines ? "1" : "0") + (bak ? "1" : "0") + (brackets ? "1" : "0"));
    }
    std::vector<std::string> ActivePageLines() override { return activeLines; }
    void SetActivePageFileName(const std::string& name) override { calls.push_back("SetActivePageFileName:" + name); }
    // Only recorded: activeLines keeps its last line, so a later ActivePageLines still returns it.
    void DeleteActivePageLastLine() override { calls.push_back("DeleteActivePageLastLine"); }
    uint32_t VisualFormsWindow() override { calls.push_back("VisualFormsWindow"); return 0; }
    void JavaClientStart() override { calls.push_back("JavaClientStart"); }
    void VisualFormsStart() override { calls.push_back("VisualFormsStart"); }
    bool SetDirsStart() override { calls.push_back("SetDirsStart"); return true; }
    void ShowVisualForm() override { calls.push_back("ShowVisualForm"); }
    void FileNew() override { calls.push_back("FileNew"); }
    void FileOpen() override { calls.push_back("FileOpen"); }
    void New1Click() override { calls.push_back("New1Click"); }
    void Open1Click() override { calls.push_back("Open1Click"); }
    void WWWConnect() override { calls.push_back("WWWConnect"); }
    void Timer1Timer() override { ++timerTicks; }
    void MenuCommand(const std::string& name) override { calls.push_back("MenuCommand:" + name); }
};

// Declare it before the window in a fixture, so that it is destroyed after it.
class RecordingMainFormLinks : public MainFormLinks {
public:
    RecordingCommands recordedCommands;
    TGeneralOption options;
    int language = 0;   // no texts of a language: the window keeps its own
    // Holds a copy of the options from each call, in order, so later changes to the caller's
    // object do not alter what was recorded.
    std::vector<TGeneralOption> registered;
    std::vector<std::string> helpPages;
    int activations = 0;

    WorkbenchCommands& commands() override { return recordedCommands; }
    TGeneralOption GetGeneralOptions() override { return options; }
    int InterfaceLanguage() override { return language; }
    void RegisterFileTypes(const TGeneralOption& applied) override { registered.push_back(applied); }
    void FormActivate() override { ++activations; }
    void openHelpPage(const std::string& path) override { helpPages.push_back(path); }
    bool postMessage(uint32_t endpoint, uint32_t message, uint32_t wParam, uint32_t lParam) override
    {
        // Really posts, so a test can receive the message at an endpoint of its own; the result is
        // the platform's.
        return platform::postMessage(endpoint, message, wParam, lParam);
    }
    // There is no player to hand out, so tests with these links run without an animation.
    std::unique_ptr<AnimationPlayer> createAnimationPlayer(QWidget*) override { return nullptr; }
};

} // namespace workbench::testing
