// The program tree's DATA holds the fonts and the busy animation under the names the workbench
// opens, and each of them is usable.
#include "platform/testing/TestApplication.h"
#include "platform/Beep.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/qt/AnimationPlayer.h"
#include "platform/qt/FontRegistry.h"

#include <QApplication>
#include <gtest/gtest.h>

using testing_support::application;

TEST(DataFiles, EveryDataFontIsThereAndRegisters)
{
    application();
    for (const std::string& name : platform::dataFontNames())
        EXPECT_TRUE(platform::fileExists(platform::programPath("DATA/" + name))) << name;
    int beeps = 0;
    platform::setBeepHandler([&] { ++beeps; });
    EXPECT_EQ(platform::registerDataFonts(), static_cast<int>(platform::dataFontNames().size()));
    platform::setBeepHandler({});
    EXPECT_EQ(beeps, 0);
}

TEST(DataFiles, TheBusyAnimationOpensAndTurns)
{
    application();
    platform::AnimationPlayer player;
    player.resize(69, 69);
    ASSERT_TRUE(player.open(QString::fromStdString(platform::programPath("DATA/wheelanim.avi"))));
    EXPECT_GT(player.frameCount(), 1);
    const QImage first = player.grab().toImage();
    player.play();
    player.tick();
    EXPECT_NE(player.grab().toImage(), first);
}
