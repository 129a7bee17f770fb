// A picture of the main window with the palette page "Beans(1)" shown, its five demo beans'
// glyphs on their buttons, and the general options dialog beside it, taken under a display of
// its own. The picture goes to screenshots/palette-and-general-options.png beside the test
// program.
#include "ProgramFixture.h"

#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Options/OptionsCommands.h"
#include "workbench/Options/TGeneralOptionsDialog.h"
#include "workbench/Palette/PaletteCommands.h"
#include "workbench/Palette/PalettePages.h"

#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace workbench;
using namespace workbench::testing;

using PaletteScreenshot = ProgramFixture;

TEST_F(PaletteScreenshot, BeansPageBesideTheGeneralOptions)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QWidget* beans = concerns().Palette().Pages()->Page("Beans(1)");
    ASSERT_NE(beans, nullptr);
    form().ButtonPages->setCurrentWidget(beans);
    pages().hide();

    TGeneralOptionsDialog& options = *concerns().Options().GeneralOptionsDialog();
    options.ToControls(form().Options);
    options.move(form().frameGeometry().left() + 40, form().frameGeometry().bottom() + 40);
    options.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
    QTest::qWait(300);

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(shot.isNull());
    // Each demo bean's button shows its glyph: a pixel of its middle differs from the face.
    const std::vector<QToolButton*> buttons = PalettePages::Buttons(*beans);
    for (int i = 0; i < 5; ++i) {
        const QRect button(buttons[i]->mapToGlobal(QPoint(0, 0)), buttons[i]->size());
        int coloured = 0;
        for (int y = button.top() + 4; y < button.bottom() - 4; ++y)
            for (int x = button.left() + 4; x < button.right() - 4; ++x)
                coloured += shot.pixelColor(x, y).saturation() > 60 || shot.pixelColor(x, y).lightness() < 60;
        EXPECT_GT(coloured, 10) << i;
    }
    const QPoint inside = options.frameGeometry().center();
    EXPECT_GT(shot.pixelColor(inside).lightness(), 100);

    const QString directory = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(directory);
    EXPECT_TRUE(shot.save(directory + "/palette-and-general-options.png"));
    options.hide();
}
