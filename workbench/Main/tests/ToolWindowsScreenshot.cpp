// A picture of the four tool windows beside an editor page, taken under a display of its own:
// the Ghostwriter under the mouse at its full height, the ASCII table, the bookmarks and the
// find-procedure windows shrunk to their strips above it, where the workbench places them. The
// picture goes to screenshots/tool-windows.png beside the test program.
#include "EditorToolsFixture.h"

#include <QDir>
#include <QScreen>

using namespace tooltests;

TEST_F(EditorToolsTest, ToolWindowsBesideAPage)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    mainForm->show();
    TEditor* page = open("Screenshot.java", "import java.applet.Applet;\n"
                                            "import java.awt.Graphics;\n"
                                            "\n"
                                            "//BOOKMARK:paint\n"
                                            "public class Screenshot extends Applet {\n"
                                            "   public void init() {\n"
                                            "      resize(200, 100);\n"
                                            "   }\n"
                                            "\n"
                                            "   public void paint(Graphics g) {\n"
                                            "      g.drawString(\"Hello\", 20, 40);\n"
                                            "   }\n"
                                            "}\n");
    ASSERT_NE(page, nullptr);
    page->xEditor->ToggleMark(Breakpoint, 6);

    run("ASCIITabelle1");
    run("Lesezeichen1");
    run("FindeProzedur1");
    run("Ghostwriter1");
    ShrinkingToolWindow* windows[] = {tools().ZeichenTabelle(), tools().Bookmark(), tools().Findprocedure(),
                                      tools().Ghostwriter()};
    for (QWidget* window : windows)
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // The mouse rests on the Ghostwriter's lower part, where no other window lies: the Ghostwriter
    // stays whole, the others become strips.
    cursor.at = tools().Ghostwriter()->frameGeometry().bottomLeft() + QPoint(90, -10);
    for (ShrinkingToolWindow* window : windows)
        window->Timer1Timer();
    QTest::qWait(300);

    const QRect pages = tabform->frameGeometry();
    QRect previous;
    for (ShrinkingToolWindow* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->frameGeometry().left(), mainForm->ScreenWidth - 200);
        EXPECT_FALSE(window->frameGeometry().intersects(pages)); // beside the page, not over it
        EXPECT_EQ(window->Shrunk(), window != tools().Ghostwriter());
        EXPECT_GT(window->frameGeometry().top(), previous.top()); // stacked from the top down
        previous = window->frameGeometry();
    }

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(shot.isNull());
    // Each window shows itself: light list or button faces, not the display's black root.
    for (QWidget* window : windows) {
        const QPoint inside = window->frameGeometry().topLeft() + QPoint(60, 12);
        EXPECT_GT(shot.pixelColor(inside).lightness(), 100) << window->objectName().toStdString();
    }
    EXPECT_GT(shot.pixelColor(pages.center()).lightness(), 100);

    const QString directory = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(directory);
    EXPECT_TRUE(shot.save(directory + "/tool-windows.png"));
}
