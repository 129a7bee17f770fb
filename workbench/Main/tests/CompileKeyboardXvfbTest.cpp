// The compile progress window and the keyboard, on a display of its own with a window manager
// (openbox), which decides what gets the keyboard as on a user's desktop: a compile started from
// the page gives the window the keyboard, Return closes it and the keyboard is back in the page;
// its ticks only raise it.
#include "CompileFixture.h"
#include "WindowManagerOnDisplay.h"

#include "platform/testing/EventCounter.h"

#include <QTest>

using namespace compile_testing;

// How long a window may take to come up and get the keyboard: a window manager on a loaded
// machine can take seconds.
constexpr int LoadedMachine = 30000;

// The window manager comes first, before the program's windows are made.
struct WindowManagerFirst {
    testing_support::ScratchDir logs;
    testing_support::WindowManagerOnDisplay windowManager{logs.file("openbox-errors.txt")};
};

class CompileKeyboardOnScreen : public WindowManagerFirst, public CompileFixture {
protected:
    void SetUp() override
    {
        if (!testing_support::WindowManagerOnDisplay::installed())
            GTEST_SKIP() << "no window manager (openbox, which scripts/install-deps.sh installs)";
        ASSERT_TRUE(windowManager.managed()) << "openbox did not start\n" << logs.read("openbox-errors.txt");
    }
};

// A compile started from the page gives the progress window the keyboard: Return, where the
// window shows "Errors: 0" and "OK", closes it and the keyboard is back in the page, which
// stays unmodified. Its five-second tick only raises it: typing in the page goes on meanwhile.
TEST_F(CompileKeyboardOnScreen, ProgressWindowTakesEnterAndGivesTheKeyboardBack)
{
    TEditor* page = open(files.write("Typed.java", "// notes: \npublic class Typed {\n}\n"));
    ASSERT_NE(page, nullptr);
    mainForm->show();
    tabform->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabform, LoadedMachine));
    tabform->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabform, LoadedMachine));
    page->EditorView->setFocus();
    page->xEditor->SetCursorXPos(10);
    // Keys go where the keyboard is.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    for (int compile = 1; compile <= 2; ++compile) {
        SCOPED_TRACE("compile " + std::to_string(compile));
        press(Qt::Key_F9, Qt::ControlModifier);
        ASSERT_TRUE(progress().isVisible());
        ASSERT_EQ(progress().Panel4->text(), "  Errors: 0");
        ASSERT_EQ(progress().Button1->text(), "OK");
        EXPECT_TRUE(QTest::qWaitForWindowActive(&progress(), LoadedMachine));
        EXPECT_EQ(QApplication::activeWindow(), &progress());
        EXPECT_EQ(QApplication::focusWidget(), progress().Button1);

        const auto before = page->xEditor->Lines;
        const bool modified = page->xEditor->Modified;
        EXPECT_EQ(modified, compile != 1); // the first compile is of the clean page
        press(Qt::Key_Return);
        EXPECT_FALSE(progress().isVisible());
        EXPECT_EQ(page->xEditor->Modified, modified);
        EXPECT_EQ(page->xEditor->Lines, before);
        ASSERT_TRUE(QTest::qWaitForWindowActive(tabform, LoadedMachine));
        EXPECT_EQ(QApplication::focusWidget(), page->EditorView);
        // Typing goes on in the page, which the next compile takes.
        QTest::keyClicks(QApplication::focusWidget(), compile == 1 ? "a" : "b");
    }
    EXPECT_EQ(page->xEditor->Lines[0], U"// notes: ab");

    // The ticks raise a shown window, but the keys typed meanwhile stay in the page.
    press(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_EQ(runs().size(), 3u);
    tabform->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabform, LoadedMachine));
    page->EditorView->setFocus();
    int activations = 0;
    testing_support::EventCounter counter(progress(), QEvent::WindowActivate, activations);
    for (const char* keys : {"c", "d"}) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        ASSERT_TRUE(QMetaObject::invokeMethod(progress().Timer1, "timeout"));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), tabform);
    EXPECT_EQ(QApplication::focusWidget(), page->EditorView);
    EXPECT_EQ(page->xEditor->Lines[0], U"// notes: abcd");
    // OK clicked later, while the page has the keyboard, leaves it there.
    progress().Button1->click();
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), tabform);
    EXPECT_EQ(QApplication::focusWidget(), page->EditorView);
}

