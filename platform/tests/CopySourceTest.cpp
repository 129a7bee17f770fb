// The file a copy is read from: a regular file or a link of the user's own as they stand; another
// user's link only after the question, which sees the link's owner and where it leads; and never
// a file put under the name, or behind its link, between the look (and the question) and the read.
#include "platform/CopySource.h"

#include "platform/testing/RoadChange.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

using platform::FileError;
using platform::roadseam::Step;
namespace changes = testing_support::changes;

namespace {

constexpr uid_t kOtherUser = 4242;

enum class Name { File, OwnLink, OthersLink };

} // namespace

TEST(CopySource, AnotherUsersLinkIsFollowedOnlyAfterAQuestionAndNothingPutThereMeanwhileIsRead)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        Name name;
        std::optional<bool> answer;  // to the question; nothing: no question given
        bool changedAfterTheLook;    // another file is put under the name, or behind its link, then
        std::optional<std::string> read; // what is read; nothing: left out
        bool refused = false;            // ... or the read fails as changed while opening
    };
    const Case cases[] = {
        {"a file", Name::File, std::nullopt, false, "plan\n"},
        {"a file, exchanged after the look", Name::File, std::nullopt, true, std::nullopt, true},
        {"a link of the user's own", Name::OwnLink, std::nullopt, false, "plan\n"},
        {"a link of the user's own, replaced after the look", Name::OwnLink, std::nullopt, true, std::nullopt, true},
        {"another user's link, no question", Name::OthersLink, std::nullopt, false, std::nullopt},
        {"another user's link, No", Name::OthersLink, false, false, std::nullopt},
        {"another user's link, Yes", Name::OthersLink, true, false, "plan\n"},
        {"another user's link, Yes, replaced after the question", Name::OthersLink, true, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.name == Name::OthersLink && !root)
            continue;
        testing_support::ScratchDir scratch;
        const std::string plan = scratch.write("private/plan.txt", "plan\n");
        const std::string secret = scratch.write("private/secret.txt", "secret\n");
        const std::string listed = scratch.file("shared/Helper.java");
        if (c.name == Name::File) {
            scratch.write("shared/Helper.java", "plan\n");
        } else {
            std::filesystem::create_directories(scratch.file("shared"));
            std::filesystem::create_symlink(plan, listed);
            if (c.name == Name::OthersLink)
                ASSERT_EQ(::lchown(listed.c_str(), kOtherUser, kOtherUser), 0);
        }
        std::vector<platform::NameNow> asked;
        platform::FollowLinkQuestion question;
        if (c.answer)
            question = [&](const std::string& file, const platform::NameNow& now) {
                EXPECT_EQ(file, listed);
                asked.push_back(now);
                return *c.answer;
            };
        std::optional<testing_support::ChangeAtStep> change;
        if (c.changedAfterTheLook)
            change.emplace(Step::Open, [&](const std::string& path) { return path == listed; },
                           [&](const std::string& path) {
                               if (c.name == Name::File)
                                   changes::anotherFile(path, secret);
                               else
                                   changes::linkTo(path, secret);
                           });
        std::optional<platform::ReadUserFile> read;
        bool refused = false;
        try {
            read = platform::readCopySource(listed, question);
        } catch (const FileError& failure) {
            refused = failure.reason() == FileError::ChangedWhileOpening;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(read ? std::optional(read->bytes) : std::nullopt, c.read);
        if (c.answer) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].look.owner, kOtherUser);
            EXPECT_EQ(asked[0].leadsTo, plan);
        }
    }
    if (!root)
        GTEST_SKIP() << "another user's link needs root to make";
}
