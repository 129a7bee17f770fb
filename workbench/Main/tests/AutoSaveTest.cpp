// Auto-save on the real main window, offscreen: the timer runs while an auto-save option is set,
// at an interval kept within 1 to 240 minutes; its tick saves the project through the project
// link and every named, changed page outside the project with its backup and history; a page
// that cannot be written stays changed and the failure is shown.
#include "ProgramFixture.h"

#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "platform/testing/PermissionChecks.h"
#include "workbench/Main/MainWindowConcerns.h"

#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

struct RecordingProjectSave : ProjectSaveLink {
    int saves = 0;
    void AutoSaveProject() override { ++saves; }
};

class AutoSaveTest : public ProgramFixture {
protected:
    ~AutoSaveTest() override { concerns().SetProjectSaveLink(nullptr); }

    TGeneralOption options(bool project, bool pages, int32_t minutes = 10)
    {
        TGeneralOption o = form().Options;
        o.AutoSaveProject = project;
        o.AutoSaveNonProject = pages;
        o.AutoSaveInterval = minutes;
        return o;
    }
    // Lets the timer fire soon and waits until the condition holds.
    bool tickUntil(const std::function<bool()>& condition)
    {
        form().AutoSaveTimer->setInterval(5);
        const bool met = processEventsUntil(condition);
        form().AutoSaveTimer->stop();
        return met;
    }
    TEditor* changedPage(const std::string& name, const std::string& text)
    {
        TEditor* page = openPage(files.write(name, text));
        QTest::keyClicks(page->EditorView, "// new");
        QTest::keyClick(page->EditorView, Qt::Key_Return);
        EXPECT_TRUE(page->xEditor->Modified);
        return page;
    }
};

} // namespace

TEST_F(AutoSaveTest, TimerRunsWhileAnOptionAsksForIt)
{
    struct Case {
        bool project, pages;
        int32_t minutes;
        bool runs;
        int interval;
    };
    const Case cases[] = {
        {false, false, 10, false, 10 * 60000},
        {true, false, 10, true, 10 * 60000},
        {false, true, 0, true, 60000},
        {true, true, 1000, true, 240 * 60000},
        {false, false, -5, false, 60000},
    };
    for (const Case& c : cases) {
        form().ApplyOptions(options(c.project, c.pages, c.minutes));
        EXPECT_EQ(form().AutoSaveTimer->isActive(), c.runs) << c.minutes;
        EXPECT_EQ(form().AutoSaveTimer->interval(), c.interval) << c.minutes;
    }
}

// A tick saves the named, changed pages outside the project, each with its backup and in the
// history; new pages, project pages and unchanged pages are left alone.
TEST_F(AutoSaveTest, SavesNamedChangedPagesOutsideTheProject)
{
    TEditor* changed = changedPage("Changed.java", "class Changed {}\n");
    TEditor* project = changedPage("InProject.java", "class InProject {}\n");
    project->SetProjectfile(true);
    openPage(files.write("Same.java", "class Same {}\n"));
    program->programCommands().FileNew();
    TEditor* unnamed = pages().ActiveEditor;
    QTest::keyClicks(unnamed->EditorView, "x");

    form().ApplyOptions(options(false, true));
    ASSERT_TRUE(tickUntil([&] { return !changed->xEditor->Modified; }));
    EXPECT_EQ(files.read("Changed.java"), "// new\nclass Changed {}\n");
    EXPECT_EQ(files.read("Changed.java.BAK"), "class Changed {}\n");
    EXPECT_EQ(Init::GetHistory(1, false), files.file("Changed.java"));
    EXPECT_EQ(form().item("History1")->text().toStdString(), "&1. " + files.file("Changed.java"));
    EXPECT_TRUE(project->xEditor->Modified);
    EXPECT_EQ(files.read("InProject.java"), "class InProject {}\n");
    EXPECT_FALSE(fs::exists(files.file("Same.java.BAK")));
    EXPECT_TRUE(unnamed->xEditor->Modified);
    EXPECT_TRUE(boxes.shown().empty());
}

// A page whose file's name now leads to another file is left for the user's own save, which
// asks: auto-save writes neither the file nor what the name leads to, and says nothing.
TEST_F(AutoSaveTest, APageWhoseNameLeadsElsewhereIsNotWritten)
{
    const std::string victim = files.write("home/.bashrc", "alias ll='ls -l'\n");
    TEditor* swapped = changedPage("Swapped.java", "class Swapped {}\n");
    TEditor* plain = changedPage("Plain.java", "class Plain {}\n");
    fs::remove(files.file("Swapped.java"));
    fs::create_symlink(victim, files.file("Swapped.java"));

    form().ApplyOptions(options(false, true));
    ASSERT_TRUE(tickUntil([&] { return !plain->xEditor->Modified; }));
    EXPECT_TRUE(swapped->xEditor->Modified);
    EXPECT_EQ(files.read("home/.bashrc"), "alias ll='ls -l'\n");
    EXPECT_FALSE(fs::exists(files.file("Swapped.java.BAK")));
    EXPECT_TRUE(boxes.shown().empty());
}

// A page that cannot be written stays changed and its failure is shown; the next page is saved.
// The project is saved through the project link when its option is set.
TEST_F(AutoSaveTest, FailureIsShownAndTheProjectIsSaved)
{
    RecordingProjectSave project;
    concerns().SetProjectSaveLink(&project);
    TEditor* locked = changedPage("Locked.java", "class Locked {}\n");
    TEditor* open = changedPage("Open.java", "class Open {}\n");
    fs::permissions(files.file("Locked.java"), fs::perms::owner_read, fs::perm_options::replace);

    form().ApplyOptions(options(true, true));
    ASSERT_TRUE(tickUntil([&] { return project.saves > 0 && !open->xEditor->Modified; }));
    EXPECT_TRUE(locked->xEditor->Modified);
    EXPECT_EQ(files.read("Locked.java"), "class Locked {}\n");
    ASSERT_GE(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(files.file("Locked.java")), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(files.read("Open.java"), "// new\nclass Open {}\n");
    EXPECT_EQ(Init::GetHistory(1, false), files.file("Open.java"));
}

// A page whose save would need an answer is left for the user's own save, which asks: its file
// was changed by another program since it was opened, or its backup copy cannot be written.
// Auto-save writes nothing of it and says nothing; the page stays changed, the others are saved.
TEST_F(AutoSaveTest, APageWhoseSaveWouldAskIsNotWritten)
{
    struct Case {
        const char* name;
        const char* folder;
        bool unwritableFolder;
    };
    const Case cases[] = {
        {"changed by another program", "changed", false},
        {"its backup cannot be written", "locked", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.folder) + "/Left.java";
        TEditor* left = changedPage(name, "class Left {}\n");
        TEditor* plain = changedPage(std::string(c.folder) + "Plain.java", "class Plain {}\n");
        if (c.unwritableFolder)
            ASSERT_EQ(::chmod(files.file(c.folder).c_str(), 0555), 0);
        else
            std::ofstream(files.file(name), std::ios::app) << "// external edit\n";
        const std::string before = files.read(name);

        form().ApplyOptions(options(false, true));
        bool ticked = false;
        {
            std::optional<testing_support::PermissionChecks> checks;
            if (c.unwritableFolder)
                checks.emplace();
            ticked = tickUntil([&] { return !plain->xEditor->Modified; });
        }
        ::chmod(files.file(c.folder).c_str(), 0755);
        ASSERT_TRUE(ticked);
        EXPECT_TRUE(left->xEditor->Modified);
        EXPECT_EQ(files.read(name), before);
        EXPECT_FALSE(fs::exists(files.file(name + ".BAK")));
        EXPECT_TRUE(boxes.shown().empty());
    }
}
