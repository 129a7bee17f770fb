/*
 * Tests the three dialogs directly, through the C++ entries and through the exported C functions.
 * The dialogs block in execute(), so each test queues its user actions on a zero timer beforehand,
 * and they run inside the event loop or event processing that the call starts. Tests that go
 * through the library share its static state, while the others build a dialog of their own on the
 * stack.
 */
#include "platform/testing/TestApplication.h"
#include "support/pickers/Pickers.h"
#include "support/pickers/PickersExports.h"
#include "support/pickers/TBrowseDir.h"
#include "support/pickers/TGetBookMarkName.h"
#include "support/pickers/TSearchFile.h"

#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <QApplication>
#include <QDir>
#include <array>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using testing_support::application;
using namespace pickers;
using testing_support::ScratchDir;
using testing_support::ScratchEnvironment;

namespace {

// Runs `act` on the modal dialog as soon as it is shown.
void whenModal(std::function<void(QWidget*)> act)
{
    // The timer fires once an event loop runs, which is the one exec() starts. Hence whenModal()
    // must be called before the blocking call, and act has to close the dialog or that call does
    // not return.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

void click(QWidget* dialog, const char* button)
{
    auto* found = dialog->findChild<QPushButton*>(button);
    // ASSERT_NE leaves just this helper; the calling test goes on.
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

std::string shortText(const unsigned char* s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Builds the caller's side of the border by hand: "Javac" becomes the byte 5, the five letters and
// zeros. The text may have 255 bytes at most, or the copy would run past the array.
std::array<unsigned char, 256> shortString(const std::string& text)
{
    std::array<unsigned char, 256> s{};
    s[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), s.begin() + 1);
    return s;
}

class PickersDialogs : public ::testing::Test {
protected:
    // Qt widgets need an application object before the first of them is made.
    void SetUp() override { application(); }
    ScratchEnvironment environment;
};

} // namespace

TEST_F(PickersDialogs, BookmarkTextsFollowTheConfiguredLanguage)
{
    const struct { const char* ini; QString caption; QString label; } cases[] = {
        {"[LANGUAGE]\nLanguage=1\n", "Lesezeichen setzen.", "Bitte kurzen Namen/Beschreibung für das neue Lesezeichen eingeben."},
        {"[LANGUAGE]\nLanguage=2\n", "Set Bookmark", "Please enter a short name/description for the new bookmark."},
        {"", "Set Bookmark", "Please enter a short name/description for the new bookmark."},
        {"[LANGUAGE]\nLanguage=3\n", "Lesezeichen setzen", "Set a short description for your bookmark."},
    };
    // The dialog is made inside the loop because its texts are fixed at construction. An empty
    // settings file is expected to give the English texts, and the unknown language 3 the
    // constructor's initial ones.
    for (const auto& c : cases) {
        platform::writeFileAtomically(platform::configFile("TELMAROX.INI"), c.ini);
        TGetBookMarkName dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), c.caption) << c.ini;
        EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), c.label) << c.ini;
    }
}

TEST_F(PickersDialogs, BookmarkNameTakesAtMost17CharactersAndCancelGivesEmpty)
{
    TGetBookMarkName dialog(nullptr);
    whenModal([](QWidget* shown) {
        auto* edit = shown->findChild<QLineEdit*>("Edit1");
        EXPECT_EQ(edit->text(), "draw");
        edit->clear();
        // Of these 27 characters the field accepts the first 17, which end within "bookmark".
        QTest::keyClicks(edit, "a rather long bookmark name");
        click(shown, "OKBtn");
    });
    EXPECT_EQ(dialog.execute("draw"), "a rather long boo");

    whenModal([](QWidget* shown) {
        QTest::keyClicks(shown->findChild<QLineEdit*>("Edit1"), "typed");
        click(shown, "CancelBtn");
    });
    EXPECT_EQ(dialog.execute("draw"), "");
}

TEST_F(PickersDialogs, BrowseDirReturnsTheChoiceAndOpensThereNextTime)
{
    ScratchDir tree;
    std::filesystem::create_directories(tree.file("projects/applets"));
    TBrowseDir dialog(nullptr);
    EXPECT_EQ(dialog.directory(), std::filesystem::current_path().string());

    whenModal([&](QWidget*) {
        // The dialog is visible at this point, so the call moves the tree as well as the stored
        // path.
        dialog.setDirectory(tree.file("projects/applets"));
        click(&dialog, "BitBtn1");
    });
    EXPECT_EQ(dialog.execute(), tree.file("projects/applets"));

    std::string shownAt;
    whenModal([&](QWidget*) {
        // Read before the click, this shows where the second call opened without any
        // setDirectory() from the test.
        shownAt = dialog.directory();
        click(&dialog, "BitBtn2");
    });
    EXPECT_EQ(dialog.execute(), "");
    EXPECT_EQ(shownAt, tree.file("projects/applets"));
    // On a QStringList, startsWith() compares the whole first entry, so "/" itself must lead the
    // list.
    EXPECT_TRUE(TBrowseDir::driveRoots().startsWith("/"));
}

// The chooser is made at start, hidden, in the folder the program was started in: it reads no
// folder and opens no file there until it is shown, and none once it is hidden again, the folder
// changing meanwhile. Shown, it reads the folder it stands on.
TEST_F(PickersDialogs, BrowseDirReadsFoldersOnlyWhileShown)
{
    ScratchDir tree;
    for (int i = 0; i < 50; ++i)
        tree.write("file" + std::to_string(i) + ".java", "class A {}\n");
    std::filesystem::create_directories(tree.file("sub"));
    // Non-blocking mode makes read() fail on an empty queue, which ends the loop in readsSince()
    // instead of hanging the test.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, tree.path().c_str(), IN_OPEN | IN_ACCESS), 0);
    // The opens and reads in the folder (the folder's own included) since the last call.
    const auto readsSince = [watch] {
        alignas(inotify_event) char events[64 * 1024];
        ssize_t got = 0;
        ssize_t bytes = 0;
        // The sum is the size of the event records, not of the data read from files. Callers only
        // compare it with zero, and each call also empties the queue for the next check.
        while ((got = ::read(watch, events, sizeof events)) > 0)
            bytes += got;
        return bytes;
    };
    const QString startedIn = QDir::currentPath();
    // The constructor takes its directory from the current one, so this must come before the
    // dialog is made.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(tree.path())));
    {
        TBrowseDir dialog(nullptr);
        // The model does its reading in a background thread, so a stray read may show up only
        // after a while.
        QTest::qWait(500);
        EXPECT_EQ(readsSince(), 0);
        EXPECT_EQ(dialog.directory(), tree.path());

        bool readWhileShown = false;
        whenModal([&](QWidget*) {
            // qWaitFor() keeps handling events, so the model can load while the dialog stays open,
            // for up to ten seconds.
            readWhileShown = QTest::qWaitFor([&] { return readsSince() > 0; }, 10000);
            click(&dialog, "BitBtn2");
        });
        EXPECT_EQ(dialog.execute(), "");
        EXPECT_TRUE(readWhileShown);

        QTest::qWait(500);
        // Discards what was read while the dialog was shown, so that the last check counts only
        // later reads.
        readsSince();
        tree.write("later.java", "class B {}\n");
        std::filesystem::create_directories(tree.file("later"));
        readsSince(); // the test's own write
        // A model still alive would notice the new entries and list the folder again within this
        // time.
        QTest::qWait(1000);
        EXPECT_EQ(readsSince(), 0);
    }
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(startedIn);
    ::close(watch);
}

TEST_F(PickersDialogs, SearchCanBeCancelledWhileItRuns)
{
    ScratchDir tree;
    for (int i = 0; i < 50; ++i)
        tree.write("d" + std::to_string(i) + "/x/y/placeholder", "");
    // The file lies three levels down in one of 50 branches, so the search has many directories to
    // visit before it reaches it.
    tree.write("d49/x/y/javac", "");

    TSearchFile dialog(nullptr);
    // The click is delivered when the first progress callback processes events, so the search
    // stops at its start.
    QTimer::singleShot(0, dialog.findChild<QPushButton*>("Button1"), &QPushButton::click);
    EXPECT_EQ(dialog.execute("javac", {tree.path()}), "");
    EXPECT_TRUE(dialog.cancelFlag());
    EXPECT_FALSE(dialog.isVisible());

    // Escape cancels as well.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.execute("javac", {tree.path()}), "");

    // The same dialog now finds the file, which shows that execute() clears the flag left by the
    // two cancelled runs.
    EXPECT_EQ(dialog.execute("javac", {tree.path()}), tree.file("d49/x/y/javac"));
    EXPECT_EQ(dialog.windowTitle(), "Searching for: .../javac");
}

TEST_F(PickersDialogs, ExportsCarryShortStringsAndKeepTheCallersName)
{
    ScratchDir tree;
    tree.write("kit/bin/Javac", "");
    // Its destructor deletes the library's dialogs at the end of the test, as they are its
    // children.
    QWidget owner;
    Acs_Initialize(&owner);
    setSearchRoots({tree.path()});

    unsigned char out[256] = {};
    // The temporary array lives until the end of the full expression, so the pointer stays valid
    // during the call.
    Acs_SearchFile(out, shortString("Javac").data());
    EXPECT_EQ(shortText(out), tree.file("kit/bin/Javac"));
    // The file on disk is "Javac", so a different letter case must find nothing.
    Acs_SearchFile(out, shortString("javac").data());
    EXPECT_EQ(shortText(out), "");

    // A path that does not fit a short string comes back empty rather than cut.
    std::string deep = "kit";
    // Each round adds 17 bytes, in parts short enough for a file name, until the directory path
    // alone exceeds the 255 bytes a short string can hold.
    while (tree.file(deep).size() < 260)
        deep += "/deeper-directory";
    tree.write(deep + "/Javac2", "");
    Acs_SearchFile(out, shortString("Javac2").data());
    EXPECT_EQ(shortText(out), "");
    // The C++ entry returns the full path, which proves that the file was found and that only the
    // export left it out.
    EXPECT_EQ(searchFile("Javac2"), tree.file(deep + "/Javac2"));

    whenModal([&](QWidget* shown) {
        EXPECT_EQ(shown->parentWidget(), &owner);
        click(shown, "OKBtn");
    });
    // OK without typing returns the default name, with its capital letter intact.
    Acs_GetBookMarkName(out, shortString("Paint").data());
    EXPECT_EQ(shortText(out), "Paint");

    using SearchEntry = void (*)(unsigned char*, const unsigned char*);
    // The table holds plain function pointers, so an entry is cast back to its real type before it
    // is compared.
    EXPECT_EQ(reinterpret_cast<SearchEntry>(Acs_Ordinals[4]), &Acs_SearchFile);
    EXPECT_EQ(reinterpret_cast<void (*)(void*)>(Acs_Ordinals[1]), &Acs_Initialize);
    EXPECT_EQ(Acs_Ordinals[0], nullptr);
}

TEST_F(PickersDialogs, FormsBelongToTheOwnerAndSurviveItsEnd)
{
    // The owner is on the heap so that the test can delete it between two calls.
    auto* owner = new QWidget;
    initialize(owner);
    QWidget* shownParent = nullptr;
    whenModal([&](QWidget* shown) {
        shownParent = shown->parentWidget();
        click(shown, "CancelBtn");
    });
    EXPECT_EQ(bookmarkName("x"), "");
    EXPECT_EQ(shownParent, owner);

    delete owner; // the forms go with their owner; the next call makes them anew
    // The owner pointer is null by now, so the new dialog is made without a parent and must work
    // all the same.
    whenModal([&](QWidget* shown) { click(shown, "OKBtn"); });
    EXPECT_EQ(bookmarkName("again"), "again");
}
