// Keeping the unsaved texts when the workbench ends unasked: each page on its own under a name
// the file system takes, with the index and the mark that has the next start report them, also
// when one page cannot be kept; the snapshots the end watchdog keeps, handed over only when a page
// changed and sharing the page's lines; the signal handler's pipes, closed only once no handler
// can still write into them.
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/testing/RoadChange.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Files/KeptPages.h"
#include "workbench/Main/PageSnapshots.h"
#include "workbench/Main/TerminationSignals.h"

#include <QCoreApplication>

#include <atomic>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace workbench;
namespace fs = std::filesystem;

namespace {

std::string repeated(const std::string& part, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

// Four pages, the first of which cannot be written (a directory comes to stand under its kept
// name): the three others are kept all the same, two of them under names too long to keep whole
// (256 bytes, and 252 bytes of umlauts and an extension); the index names all four and says which was not kept,
// the next start reports the directory, and the failure is told.
TEST(KeptPages, EachPageIsKeptOnItsOwnUnderANameThatFits)
{
    testing_support::ScratchEnvironment environment;
    const std::string folder = "/home/user/src/";
    struct Page {
        std::string fileName;
        bool named;
        std::u32string text;
    };
    const std::vector<Page> pages = {
        {"Blocked.java", true, U"class Blocked {}"},
        {repeated("a", 251) + ".java", true, U"class Long {}"},
        {repeated("\u00fc", 126) + ".java", true, U"class \u00dcber {} // \\ \" '"},
        {"Noname.java", false, U"class Draft {}"},
    };
    std::vector<KeptPages::PageText> texts;
    for (size_t i = 0; i < pages.size(); ++i)
        texts.push_back({KeptPages::keptNameOf(static_cast<int>(i) + 1, pages[i].fileName), folder + pages[i].fileName,
                         pages[i].named, TxText{SharedLines{pages[i].text}}});

    testing_support::ChangeAtStep blocked(
        platform::roadseam::Step::Rename, [](const std::string& path) { return path.ends_with("/1-Blocked.java"); },
        [](const std::string& path) { fs::create_directory(path); });
    std::string told;
    try {
        KeptPages::keep(texts, KeptPages::recoveryDirectory());
        ADD_FAILURE() << "the failed page was not told";
    } catch (const platform::FileError& failure) {
        told = failure.what();
    }
    EXPECT_TRUE(blocked.done());
    EXPECT_NE(told.find("1-Blocked.java"), std::string::npos) << told;

    const std::vector<std::string> kept = KeptPages::takeUnreported();
    ASSERT_EQ(kept.size(), 1u);
    const std::string index = platform::readFileBytes(platform::joinPath(kept[0], KeptPages::kIndexFile)).value_or("");
    const std::vector<std::string> entries = platform::splitLines(index);
    ASSERT_GE(entries.size(), pages.size()) << index;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].fileName);
        const std::string& name = texts[i].keptName;
        EXPECT_TRUE(name.starts_with(std::to_string(i + 1) + "-"));
        EXPECT_TRUE(name.ends_with(".java"));
        EXPECT_EQ(platform::toUtf8(platform::toUtf32(name)), name); // no character cut in two
        EXPECT_LE(platform::fileNameOf(platform::temporaryFilePattern(name)).size(), size_t{NAME_MAX});
        EXPECT_TRUE(entries[i].starts_with(name + "\t" + folder + pages[i].fileName)) << entries[i];
        EXPECT_EQ(entries[i].find("(new, never saved)") != std::string::npos, !pages[i].named) << entries[i];
        const std::optional<std::string> bytes = platform::readFileBytes(platform::joinPath(kept[0], name));
        if (i == 0) {
            EXPECT_NE(entries[i].find("(not kept: "), std::string::npos) << entries[i];
            EXPECT_FALSE(bytes.has_value());
        } else {
            EXPECT_EQ(entries[i].find("not kept"), std::string::npos) << entries[i];
            EXPECT_EQ(bytes, platform::toUtf8(pages[i].text) + "\n");
        }
    }
    EXPECT_EQ(texts[3].keptName, "4-Noname.java");
}

// A name is kept whole as long as it fits the file system's limit with its number, and cut only so
// far as the limit needs: before its extension, on a character's edge. The temporary name of the
// write fits beside any of them.
TEST(KeptPages, NamesAreCutOnlyWhereTheLimitNeeds)
{
    const struct Case {
        int number;
        std::string fileName;
        std::string kept;
    } cases[] = {
        {1, "Ticker.java", "1-Ticker.java"},
        {1, repeated("a", NAME_MAX - 2 - 5) + ".java", "1-" + repeated("a", NAME_MAX - 2 - 5) + ".java"},
        {1, repeated("a", NAME_MAX - 2 - 4) + ".java", "1-" + repeated("a", NAME_MAX - 2 - 5) + ".java"},
        {12, repeated("b", NAME_MAX - 3 - 5) + ".java", "12-" + repeated("b", NAME_MAX - 3 - 5) + ".java"},
        {12, repeated("b", NAME_MAX - 3) + ".java", "12-" + repeated("b", NAME_MAX - 3 - 5) + ".java"},
        // Two bytes a character: the last one that fits whole.
        {1, repeated("\u00fc", 126) + ".java", "1-" + repeated("\u00fc", 124) + ".java"},
        {1, repeated("\u00fc", 124) + ".java", "1-" + repeated("\u00fc", 124) + ".java"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.size());
        const std::string kept = KeptPages::keptNameOf(c.number, c.fileName);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), size_t{NAME_MAX});
        EXPECT_LE(platform::fileNameOf(platform::temporaryFilePattern(kept)).size(), size_t{NAME_MAX});
    }
}

// The snapshots hand over the modified pages only when something changed since the last one:
// an edit, a page saved. What they hand over shares the page's lines, and stays the text it was
// while typing goes on; the timer takes them by itself.
TEST(PageSnapshots, HandOverOnlyChangesAndShareThePagesLines)
{
    testing_support::application();
    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir scratch;
    TVars vars;
    Vars = &vars;
    {
        TTabform tabform;
        TEditor* page = tabform.NewEditor(scratch.file("Big.java"));
        std::vector<std::u32string> lines(5000, U"    int counter = 0; // a line of a large page");
        page->xEditor->Lines = std::move(lines);
        page->xEditor->Modified = false;
        std::vector<std::vector<KeptPages::PageText>> handed;
        PageSnapshots snapshots([&] { return &tabform; },
                                [&](std::vector<KeptPages::PageText> texts) { handed.push_back(std::move(texts)); },
                                std::chrono::milliseconds(100));
        snapshots.take();
        EXPECT_TRUE(handed.empty()); // nothing unsaved, as before

        page->xEditor->InsertChar(4, 2500, U'x');
        snapshots.take();
        ASSERT_EQ(handed.size(), 1u);
        ASSERT_EQ(handed[0].size(), 1u);
        EXPECT_TRUE(handed[0][0].text.Lines.sharesStorageWith(page->xEditor->Lines));
        const std::string bytes = page->xEditor->FileBytes();
        for (int i = 0; i < 3; ++i)
            snapshots.take();
        EXPECT_EQ(handed.size(), 1u); // nothing changed, nothing handed over

        page->xEditor->InsertChar(4, 10, U'y');
        EXPECT_EQ(handed[0][0].text.Bytes(), bytes);
        // The timer hands the change over.
        for (int i = 0; i < 100 && handed.size() < 2; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(handed.size(), 2u);
        EXPECT_EQ(handed[1][0].text.Bytes(), page->xEditor->FileBytes());

        page->xEditor->Modified = false; // saved
        snapshots.take();
        ASSERT_EQ(handed.size(), 3u);
        EXPECT_TRUE(handed[2].empty());
    }
    Vars = nullptr;
}

namespace {

// The handler of one signal stops, after it has read its descriptors, until the other thread
// has torn the signals down and put a new pipe under the watchdog's descriptor (at most a
// second, as a handler waiting for the teardown cannot be waited for by it).
std::atomic<bool> handlerWaits{false};
std::atomic<bool> tornDown{false};

void waitForTheTeardown()
{
    handlerWaits = true;
    for (int i = 0; i < 100 && !tornDown; ++i)
        ::usleep(10000);
}

} // namespace

// A handler that read the watchdog's descriptor just before the signals were torn down writes
// into that pipe, never into a descriptor of the same number given to a new pipe meanwhile. The
// signal is handled on a thread of its own, the teardown is the window thread's.
TEST(TerminationSignals, AHandlerNeverWritesIntoADescriptorGivenToAnotherFile)
{
    testing_support::application();
    int watchdog[2];
    ASSERT_EQ(::pipe2(watchdog, O_NONBLOCK | O_CLOEXEC), 0);
    auto termination = std::make_unique<TerminationSignals>();
    termination->alsoTell(watchdog[1]);
    TerminationSignals::setHandlerStep(&waitForTheTeardown);
    std::thread signalled([] {
        sigset_t none;
        sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
        ::raise(SIGTERM); // handled on this thread
    });
    while (!handlerWaits)
        std::this_thread::yield();
    termination.reset();
    // The watchdog goes as the signals have, and its descriptor's number is taken again.
    ::close(watchdog[1]);
    int reused[2] = {-1, -1};
    ASSERT_EQ(::pipe2(reused, O_NONBLOCK | O_CLOEXEC), 0);
    if (reused[1] != watchdog[1]) {
        ::dup2(reused[1], watchdog[1]);
        ::close(reused[1]);
        reused[1] = watchdog[1];
    }
    tornDown = true;
    signalled.join();
    TerminationSignals::setHandlerStep(nullptr);
    unsigned char byte = 0;
    EXPECT_EQ(::read(reused[0], &byte, 1), -1) << "the handler wrote into the new pipe";
    EXPECT_EQ(::read(watchdog[0], &byte, 1), 1);
    EXPECT_EQ(byte, SIGTERM);
    for (const int fd : {watchdog[0], reused[0], reused[1]})
        ::close(fd);
}
