/*
 * Drives the extras' modal windows from inside their own event loops. A test first queues an
 * action with whenModal, then makes the call that blocks, and the action must close the window so
 * that the call returns. What the action saw is kept in locals of the test and checked afterwards.
 */
#include "platform/testing/TestApplication.h"
#include "support/extras/Extras.h"
#include "support/extras/TipsWindow.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testing_support::application;
namespace {

void whenModal(std::function<void(QDialog*)> act)
{
    // The timer fires only once events are processed, which here is in the modal window's loop. A
    // failed ASSERT leaves just this lambda, so act never gets a null dialog.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

} // namespace

TEST(Extras, TipsAnswerWhetherTheyComeAgain)
{
    application();
    QWidget mainWindow;
    extras::initialize(&mainWindow);

    // With keep true the box is left alone, so this pass also proves that it starts checked.
    for (bool keep : {true, false}) {
        QWidget* shownParent = nullptr;
        whenModal([&](QDialog* tips) {
            shownParent = tips->parentWidget();
            auto* text = tips->findChild<QLabel*>("TipText");
            const QString first = text->text();
            tips->findChild<QPushButton*>("NextTip")->click();
            EXPECT_NE(text->text(), first);
            tips->findChild<QPushButton*>("PreviousTip")->click();
            EXPECT_EQ(text->text(), first);
            if (!keep)
                tips->findChild<QCheckBox*>("ShowAgain")->setChecked(false);
            tips->findChild<QPushButton*>("CloseTips")->click();
        });
        EXPECT_EQ(extras::showTips(), keep);
        EXPECT_EQ(shownParent, &mainWindow);
    }
    // mainWindow is about to be destroyed, so the extras must not go on using it as parent.
    extras::initialize(nullptr);
}

TEST(Extras, TipsWrapAroundInBothDirections)
{
    application();
    const int count = static_cast<int>(extras::TipsWindow::tips().size());
    // Expecting 2 here needs at least three tips.
    extras::TipsWindow window(nullptr, count + 2);
    EXPECT_EQ(window.currentTip(), 2);
    // The % operator alone would leave -1 negative; the index has to come out as the last tip.
    extras::TipsWindow before(nullptr, -1);
    EXPECT_EQ(before.currentTip(), count - 1);
}

TEST(Extras, AboutAndNewsOpenAndCloseAndTheGreetingUsesAMessageBox)
{
    application();
    for (auto show : {&extras::showAbout, &extras::showNews}) {
        QString caption;
        whenModal([&](QDialog* window) {
            caption = window->windowTitle();
            window->accept();
        });
        show(nullptr);
        EXPECT_FALSE(caption.isEmpty());
    }

    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes, so it is destroyed first, while boxes still exists.
    platform::ScopedMessageBoxPresenter scope(boxes);
    extras::showGreeting();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_OK);
}
