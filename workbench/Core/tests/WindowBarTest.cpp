/*
 * Checks how the window bar sizes its buttons, follows windows that are added, removed or
 * destroyed, and reacts to clicks. The layout test calls the static buttonPlaces alone; the others
 * get a fresh bar in a 600-pixel-wide host from the fixture and read its buttons back. Height
 * messages land in a recording target, which the show and hide test reads after letting the event
 * loop run.
 */
#include "platform/testing/TestApplication.h"
#include "workbench/Core/TTaskbutton.h"
#include "workbench/Core/TWindowBar.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using workbench::MessageTarget;
using workbench::TTaskbutton;
using workbench::TWindowBar;
using Place = TWindowBar::Place;

namespace {

struct RecordingTarget : MessageTarget {
    std::vector<uint32_t> messages;
    void dispatchMessage(uint32_t message, uint32_t, uint32_t) override { messages.push_back(message); }
};


} // namespace

TEST(WindowBarLayout, ButtonsShareTheWidthUpTo150)
{
    EXPECT_TRUE(TWindowBar::buttonPlaces(600, 0).empty());
    // 600 / 3 gives 200 per button, capped at 150; each button starts 5 pixels into its slot and
    // is 5 narrower than it, so the second has x 155 and width 145.
    EXPECT_EQ(TWindowBar::buttonPlaces(600, 3), (std::vector<Place>{{5, 145}, {155, 145}, {305, 145}}));
    const auto ten = TWindowBar::buttonPlaces(600, 10);
    ASSERT_EQ(ten.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ten[i], (Place{60 * i + 5, 55}));
    // 100 / 3 rounds down to a slot of 33, so the widths are 28 and the starts 5, 38 and 71.
    EXPECT_EQ(TWindowBar::buttonPlaces(100, 3), (std::vector<Place>{{5, 28}, {38, 28}, {71, 28}}));
}

class WindowBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(600, 100);
        bar = new TWindowBar(&host, target);
        bar->setGeometry(0, 76, 600, TWindowBar::kHeight);
    }

    // Bound before host is built, because Qt needs the application object to exist before any
    // widget.
    QApplication& app = testing_support::application();
    QWidget host;
    RecordingTarget target;
    TWindowBar* bar = nullptr;
};

TEST_F(WindowBarTest, AddAndRemoveLayTheButtonsOut)
{
    QWidget editor, output;
    bar->AddWindow(&editor, "Editor");
    bar->AddWindow(&output, "Compiler output");
    bar->AddWindow(nullptr, "Visual");
    ASSERT_EQ(bar->buttons().size(), 3u);
    EXPECT_EQ(bar->buttons()[1]->geometry(), QRect(155, 3, 145, 18));
    EXPECT_EQ(bar->buttons()[2]->text(), "Visual");

    QWidget stranger;
    // Removing a window that has no button must leave the bar as it is.
    bar->RemoveWindow(&stranger);
    EXPECT_EQ(bar->buttons().size(), 3u);

    bar->RemoveWindow(&editor);
    bar->RemoveWindow(nullptr);   // the Visual button stands for no window and stays
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_EQ(bar->buttons()[0]->text(), "Compiler output");
    EXPECT_EQ(bar->buttons()[0]->geometry(), QRect(5, 3, 145, 18));

    // A window that ends while its button is in the bar takes the button with it.
    auto* inspector = new QWidget;
    bar->AddWindow(inspector, "Inspector");
    ASSERT_EQ(bar->buttons().size(), 3u);
    delete inspector;
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_EQ(bar->buttons()[1]->text(), "Visual");
    EXPECT_EQ(bar->buttons()[1]->geometry(), QRect(155, 3, 145, 18));
}

TEST_F(WindowBarTest, ShowAndHidePostTheHeightMessageAfterTheChange)
{
    EXPECT_TRUE(bar->isHidden());
    bar->ShowBar();
    EXPECT_TRUE(target.messages.empty());   // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(target.messages, (std::vector<uint32_t>{workbench::WMU_RECALCHEIGHT}));
    EXPECT_FALSE(bar->isHidden());

    bar->HideBar();
    QCoreApplication::processEvents();
    EXPECT_EQ(target.messages.size(), 2u);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(WindowBarTest, ClickRestoresItsWindowOrShowsTheDesigner)
{
    QWidget tool;
    tool.resize(200, 100);
    tool.showMinimized();
    int visualShown = 0;
    bar->setShowVisualForm([&] { ++visualShown; });
    bar->AddWindow(&tool, "Bookmarks");
    bar->AddWindow(nullptr, "Visual");
    bar->AddWindow(nullptr, "Other");

    QTest::mouseClick(bar->buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_FALSE(tool.isMinimized());

    QTest::mouseClick(bar->buttons()[1], Qt::LeftButton);
    // Both buttons stand for no window, yet only the one captioned Visual runs the callback, so
    // the count is 1.
    QTest::mouseClick(bar->buttons()[2], Qt::LeftButton);
    EXPECT_EQ(visualShown, 1);

    // A double click also delivers an ordinary press and release, so the callback may run more
    // than once here.
    QTest::mouseDClick(bar->buttons()[1], Qt::LeftButton);
    EXPECT_GE(visualShown, 2);
}
