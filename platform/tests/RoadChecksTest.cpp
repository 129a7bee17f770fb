// Each check of the file road, met by a change at the one step it has to catch: what stands under
// a name is exchanged with another file, replaced by a link to it, or by a FIFO, exactly between
// the road's look and its open, during a question, or between the look that found a name free and
// its exclusive creation (the seam in platform/RoadSeam.h makes the change in this process). The
// file elsewhere (the "victim", kept under a second name so its text can be read whatever
// happens) is never written or taken for the user's file.
#include "platform/FileIO.h"
#include "platform/UserFiles.h"

#include "platform/Paths.h"
#include "platform/testing/RoadChange.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::FileError;
using platform::roadseam::Step;
using testing_support::ChangeAtStep;
namespace changes = testing_support::changes;

namespace {

constexpr const char* kSecret = "the victim's secret\n";

// The files of one case: the user's App.java, and the victim elsewhere with a second name. Both
// have the same size and modification time, so only the identity of a file tells them apart.
struct Files {
    testing_support::ScratchDir scratch;
    std::string app = scratch.write("src/App.java", "class App { /* */ }\n");
    std::string victim = scratch.write("elsewhere/Secret.java", kSecret);
    Files()
    {
        std::filesystem::create_directories(scratch.file("keep"));
        EXPECT_EQ(::link(victim.c_str(), scratch.file("keep/Secret").c_str()), 0);
        EXPECT_EQ(std::filesystem::file_size(app), std::filesystem::file_size(victim));
        const struct timespec times[2] = {{1577836800, 0}, {1577836800, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, app.c_str(), times, 0), 0);
        EXPECT_EQ(::utimensat(AT_FDCWD, victim.c_str(), times, 0), 0);
    }
    std::string victimText() const { return scratch.read("keep/Secret"); }
};

enum class Change { AnotherFile, Link, Fifo };

const char* nameOf(Change change)
{
    return change == Change::AnotherFile ? "another file" : change == Change::Link ? "a link to another file" : "a FIFO";
}

void make(Change change, const std::string& path, const std::string& victim)
{
    switch (change) {
    case Change::AnotherFile: changes::anotherFile(path, victim); break;
    case Change::Link: changes::linkTo(path, victim); break;
    case Change::Fifo: changes::fifo(path); break;
    }
}

// What a write came to: written, declined (a question said No), or refused with a reason.
struct Result {
    enum class Kind { Written, Declined, Refused };
    Kind kind;
    int reason = 0;
    bool operator==(const Result&) const = default;
};
const Result written{Result::Kind::Written};
const Result declined{Result::Kind::Declined};
Result refused(int reason) { return {Result::Kind::Refused, reason}; }

std::string describe(const Result& result)
{
    return result.kind == Result::Kind::Written    ? "written"
           : result.kind == Result::Kind::Declined ? "declined"
                                                   : "refused, reason " + std::to_string(result.reason);
}

Result resultOf(const std::function<bool()>& write)
{
    try {
        return write() ? written : declined;
    } catch (const FileError& failure) {
        return refused(failure.reason());
    }
}

// Every question answered No, except going on without a backup.
platform::WriteQuestions answeringNo()
{
    platform::WriteQuestions questions;
    questions.replaceOtherFile = [](const std::string&, const platform::NameNow&) { return false; };
    questions.overwriteExisting = [](const std::string&, const platform::NameNow&) { return false; };
    questions.saveWithoutBackup = [](const std::string&, const platform::BackupNotMade&) { return true; };
    return questions;
}

bool isTemporaryOf(const std::string& path, const std::string& file)
{
    const std::string pattern = platform::temporaryFilePattern(file);
    return path.size() == pattern.size() && path.starts_with(pattern.substr(0, pattern.size() - 6));
}

} // namespace

// A page's file, saved with its backup: the name is opened once (O_NOFOLLOW, its identity compared
// on the descriptor: the file put there has the same stamp), and looked at again after the backup
// and every question.
TEST(RoadChecks, APageSaveWritesOnlyTheFileItRead)
{
    struct Case {
        Step step;
        Change change;
        Result expected;
    };
    const Case cases[] = {
        // Between the look and the open: the descriptor's identity is compared.
        {Step::Open, Change::AnotherFile, declined},
        {Step::Open, Change::Link, declined},
        {Step::Open, Change::Fifo, refused(FileError::FifoFile)},
        // While the backup (and its question) is made, after the open: the name is looked at again.
        {Step::Ask, Change::AnotherFile, declined},
        {Step::Ask, Change::Link, declined},
        {Step::Ask, Change::Fifo, refused(FileError::FifoFile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step == Step::Open ? "before the open: " : "during the backup: ") + nameOf(c.change));
        Files files;
        const platform::OpenedFile opened = platform::readUserFile(files.app).opened;
        Result result;
        {
            ChangeAtStep change(c.step, [&](const std::string& path) { return path == files.app; },
                                [&](const std::string& path) { make(c.change, path, files.victim); });
            result = resultOf([&] {
                return platform::saveOpenedFile(opened, "class App { int x; }\n", true, answeringNo()).has_value();
            });
            EXPECT_TRUE(change.done()) << "the road never reached the step";
        }
        EXPECT_EQ(result, c.expected) << describe(result);
        EXPECT_EQ(files.victimText(), kSecret);
        EXPECT_NE(files.scratch.read("src/App.java.BAK"), kSecret) << "the backup copied another file";
    }
}

// Another user removes the page's file and makes a file of his under the same device and inode
// number, with the same size and modification time: only its owner (and change time) tell it
// apart. Here the file itself is given to the other user, which leaves all the rest as it was.
// Whether that happens before the save looks at the name or between the look and the open, the
// save asks about another user's file, and Yes puts a new file of the user's in its place: the
// other user's file is never written into, although its change since is agreed to.
TEST(RoadChecks, AFileOfAnotherOwnerUnderTheNumberOfThePagesFileIsNeverWrittenInto)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    constexpr uid_t kOtherUser = 4242;
    for (const bool atTheOpen : {false, true}) {
        SCOPED_TRACE(atTheOpen ? "between the look and the open" : "before the save");
        Files files;
        const platform::OpenedFile opened = platform::readUserFile(files.app).opened;
        // A second name of the file, so its text can be read whatever happens to the name.
        ASSERT_EQ(::link(files.app.c_str(), files.scratch.file("keep/App").c_str()), 0);
        const auto giveAway = [&](const std::string& path) {
            ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
            const struct timespec times[2] = {{1577836800, 0}, {1577836800, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        };
        std::vector<std::string> asked;
        platform::WriteQuestions questions;
        questions.replaceOtherFile = [&](const std::string& file, const platform::NameNow& now) {
            asked.push_back("other file: " + file + " of " + std::to_string(now.look.owner));
            return true;
        };
        questions.overwriteChangedFile = [&](const std::string& file) {
            asked.push_back("changed: " + file);
            return true;
        };
        if (!atTheOpen)
            giveAway(files.app);
        {
            ChangeAtStep change(Step::Open, [&](const std::string& path) { return atTheOpen && path == files.app; },
                                [&](const std::string& path) { giveAway(path); });
            EXPECT_TRUE(platform::saveOpenedFile(opened, "class App { int x; }\n", false, questions));
            EXPECT_EQ(change.done(), atTheOpen);
        }
        EXPECT_EQ(asked, std::vector<std::string>{"other file: " + files.app + " of " + std::to_string(kOtherUser)});
        EXPECT_EQ(files.scratch.read("keep/App"), "class App { /* */ }\n") << "the other user's file was written into";
        EXPECT_EQ(files.scratch.read("src/App.java"), "class App { int x; }\n");
        EXPECT_EQ(platform::lookAtName(files.app).owner, ::geteuid());
    }
}

// A name never read (Save as, writeFileAtomically): the temporary file beside it is made
// exclusively, and the name only while nothing stands there.
TEST(RoadChecks, ANameNeverReadIsMadeOnlyWhereNothingStands)
{
    enum class Writer { SaveAs, Atomic };
    enum class At { TheName, TheTemporaryFile };
    struct Case {
        Writer writer;
        At at;
        Change change;
        Result expected;
    };
    const Case cases[] = {
        // Between the look that found the name free and its exclusive rename.
        {Writer::SaveAs, At::TheName, Change::AnotherFile, declined},
        {Writer::SaveAs, At::TheName, Change::Link, declined},
        {Writer::SaveAs, At::TheName, Change::Fifo, refused(FileError::FifoFile)},
        {Writer::Atomic, At::TheName, Change::Fifo, refused(FileError::FifoFile)},
        // Before the temporary file is made under a name nobody can guess: it is made anew elsewhere.
        {Writer::SaveAs, At::TheTemporaryFile, Change::AnotherFile, written},
        {Writer::SaveAs, At::TheTemporaryFile, Change::Link, written},
        {Writer::SaveAs, At::TheTemporaryFile, Change::Fifo, written},
        {Writer::Atomic, At::TheTemporaryFile, Change::AnotherFile, written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writer == Writer::SaveAs ? "Save as, " : "atomic write, ") +
                     (c.at == At::TheName ? "at the name: " : "at the temporary file: ") + nameOf(c.change));
        Files files;
        const std::string target = files.scratch.file("src/New.java");
        Result result;
        {
            ChangeAtStep change(
                c.at == At::TheName ? Step::Rename : Step::MakeTemporary,
                [&](const std::string& path) { return c.at == At::TheName ? path == target : isTemporaryOf(path, target); },
                [&](const std::string& path) { make(c.change, path, files.victim); });
            result = resultOf([&] {
                if (c.writer == Writer::Atomic) {
                    platform::writeFileAtomically(target, "class New {}\n");
                    return true;
                }
                return platform::saveNewFile(target, "class New {}\n", false, platform::NewFileMode::UsersDefault, answeringNo())
                    .has_value();
            });
            EXPECT_TRUE(change.done()) << "the road never reached the step";
        }
        EXPECT_EQ(result, c.expected) << describe(result);
        EXPECT_EQ(files.victimText(), kSecret);
        if (result == written) {
            EXPECT_EQ(files.scratch.read("src/New.java"), "class New {}\n");
        }
    }
}

// Reading looks at the name before and after one open, and checks that the folder of the file
// holds it: a change at either side of the open is refused, never taken for the file opened.
TEST(RoadChecks, AReadIsRefusedWhenTheNameChangesAroundTheOpen)
{
    enum class Name { AFile, AUsersLink };
    enum class Where { TheName, TheFoldersItLeadsTo };
    struct Case {
        const char* name;
        Name name_is;
        Step step;
        Where where;
        Change change;
    };
    const Case cases[] = {
        {"before the open: another file", Name::AFile, Step::Open, Where::TheName, Change::AnotherFile},
        {"before the open: a link", Name::AFile, Step::Open, Where::TheName, Change::Link},
        {"before the open: a FIFO", Name::AFile, Step::Open, Where::TheName, Change::Fifo},
        {"after the open: another file", Name::AFile, Step::Opened, Where::TheName, Change::AnotherFile},
        {"after the open: a link", Name::AFile, Step::Opened, Where::TheName, Change::Link},
        {"after the open: a FIFO", Name::AFile, Step::Opened, Where::TheName, Change::Fifo},
        // A link of the user's is followed: only the look after the open sees it was another link.
        {"a link, before the open: a link elsewhere", Name::AUsersLink, Step::Open, Where::TheName, Change::Link},
        // Only the look in the folder the link leads to sees its folder exchanged.
        {"a link, after the open: the folder it leads to exchanged", Name::AUsersLink, Step::Opened,
         Where::TheFoldersItLeadsTo, Change::AnotherFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        std::string name = files.app;
        if (c.name_is == Name::AUsersLink) {
            name = files.scratch.file("App.java");
            ASSERT_EQ(::symlink(files.app.c_str(), name.c_str()), 0);
            files.scratch.write("other/App.java", kSecret);
        }
        const std::string changed = c.where == Where::TheName ? name : files.scratch.file("src");
        const std::string other = c.where == Where::TheName ? files.victim : files.scratch.file("other");
        std::optional<platform::ReadUserFile> read;
        {
            ChangeAtStep change(c.step, [&](const std::string& path) { return path == name; },
                                [&](const std::string&) { make(c.change, changed, other); });
            try {
                read = platform::readUserFile(name);
            } catch (const FileError& failure) {
                EXPECT_EQ(failure.access(), FileError::Access::Read);
                EXPECT_EQ(failure.path(), name);
            }
            EXPECT_TRUE(change.done()) << "the road never reached the step";
        }
        EXPECT_FALSE(read) << "read as " << name << ": " << read->bytes;
    }
}
