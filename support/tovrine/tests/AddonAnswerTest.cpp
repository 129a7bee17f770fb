#include "support/tovrine/AddonAnswer.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tovrine;
using testing_support::ScratchDir;

TEST(AddonAnswer, TheAnswerSitsInTheAddonDirectoryAboveTheProgram)
{
    EXPECT_EQ(addonDirectoryOf("/opt/meridole/ADDON/TOVRINE/scroller"), "/opt/meridole/ADDON");
    EXPECT_EQ(answerFileIn("/opt/meridole/ADDON"), "/opt/meridole/ADDON/Addon.tmp");
    const std::string built = platform::programPath("ADDON/TOVRINE/scroller");
    EXPECT_EQ(access(built.c_str(), X_OK), 0) << built;
}

TEST(AddonAnswer, PageNameIsTheLastLineAndMustBeAnAbsolutePath)
{
    ScratchDir addon;
    writeAddonAnswer(addon.path(), "class Ticker {\n}", "/home/u/Work/Ticker.java");
    EXPECT_EQ(addon.read("Addon.tmp"), "class Ticker {\n}\n/home/u/Work/Ticker.java");
    writeAddonAnswer(addon.path(), "line\n", "/w/A.java");
    EXPECT_EQ(addon.read("Addon.tmp"), "line\n/w/A.java");

    for (const std::string& bad : {std::string("Ticker.java"), std::string("Work/Ticker.java"), std::string(""),
                                   std::string("/w/A.java\n/etc/passwd")}) {
        EXPECT_THROW(writeAddonAnswer(addon.path(), "x", bad), AnswerError) << bad;
        EXPECT_EQ(addon.read("Addon.tmp"), "line\n/w/A.java");
    }
}

TEST(AddonAnswer, EndpointIdIsADecimal32BitNumber)
{
    const struct { const char* argument; std::optional<uint32_t> id; } cases[] = {
        {"4711", 4711u}, {"0", 0u}, {"4294967295", 4294967295u},
        {"", std::nullopt}, {"-1", std::nullopt}, {"+5", std::nullopt}, {" 12", std::nullopt},
        {"12a", std::nullopt}, {"4294967296", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseEndpointId(c.argument), c.id) << c.argument;
}
