// The editor widget offscreen: a Java file loaded, typed into and edited with the clipboard
// through Qt key and mouse events, its keyword colours read from the grabbed image, and the text
// calls of its painting recorded.
#include "editor/control/qt/QtKeyMapping.h"
#include "editor/control/qt/TxEditorWidget.h"
#include "editor/keywords/KeywordTableBuilder.h"

#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TextCalls.h"
#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <set>
#include <gtest/gtest.h>

namespace {

using TextLines = std::vector<std::string>;

constexpr TColor Group1 = 0xFF0000; // blue
constexpr TColor Group2 = 0x008000; // dark green

// Builds the table from the shipped group files, merged in a scratch directory.
void buildShippedTable()
{
    testing_support::ScratchDir dir;
    const std::map<std::string, int32_t> colors = {{"G1Color", Group1}, {"G2Color", Group2}, {"G3Color", 0xFF}, {"G4Color", 0xFFFF}};
    ASSERT_TRUE(BuildKeywordTable([&](const std::string& key, int32_t) { return colors.at(key); },
                                  platform::LayeredDirectory(dir.path(), platform::programPath("DATA"))));
}

std::string lineOf(const TxEditor& editor, int32_t line)
{
    return platform::toUtf8(editor.LineAt(line));
}

// Pixels close to the given colour inside a text cell of the grabbed view (glyph edges are
// smoothed towards the background).
int pixelsOfColour(const QImage& image, const TxEditor& editor, int32_t column, int32_t line, TColor color)
{
    const QColor wanted = TxEditorWidget::ToQColor(color);
    int count = 0;
    for (int y = editor.RowY(line); y < editor.RowY(line) + editor.LineHeight(); ++y) {
        for (int x = editor.CellX(column); x < editor.CellX(column) + editor.FontWidth(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - wanted.red()) <= 80 && std::abs(pixel.green() - wanted.green()) <= 80
                && std::abs(pixel.blue() - wanted.blue()) <= 80)
                ++count;
        }
    }
    return count;
}

class EditorWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildShippedTable();
        path = dir.write("Demo.java", "public class Demo extends Applet {\n    int count = 0;\n}\n");
        widget.resize(640, 400);
        widget.ApplyFont(QFont("DejaVu Sans Mono", 10));
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        QApplication::processEvents(); // the first paint takes the focus
        ASSERT_TRUE(widget.hasFocus());
        widget.LoadText(path);
        widget.Modified = false;
    }

    QApplication& app = testing_support::application(); // before any widget
    testing_support::ScratchDir dir;
    std::string path;
    TxEditorWidget widget;
};

TEST_F(EditorWidget, TypingAndTheClipboardThroughKeyEvents)
{
    QTest::keyClick(&widget, Qt::Key_End);
    QTest::keyClicks(&widget, " // ok");
    EXPECT_EQ(lineOf(widget, 0), "public class Demo extends Applet { // ok");
    EXPECT_TRUE(widget.Modified);

    // Shift+Right six times from the line start selects "public"; Ctrl+C copies it.
    QTest::keyClick(&widget, Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&widget, Qt::Key_Right, Qt::ShiftModifier);
    widget.Modified = false;
    QTest::keyClick(&widget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "public");
    EXPECT_FALSE(widget.Modified);

    // Enter keeps the indentation; Ctrl+V pastes at the caret.
    QTest::keyClick(&widget, Qt::Key_Down);
    QTest::keyClick(&widget, Qt::Key_End);
    QTest::keyClick(&widget, Qt::Key_Return);
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lineOf(widget, 2), "    public");
    EXPECT_EQ(widget.CursorXPos(), 4);

    // Several lines from the clipboard become lines.
    QApplication::clipboard()->setText("a();\nb();");
    QTest::keyClick(&widget, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(lineOf(widget, 2), "    a();");
    EXPECT_EQ(lineOf(widget, 3), "b();public");

    // Ctrl+Enter brings a line feed, which splits nothing.
    const TextLines before = {lineOf(widget, 2), lineOf(widget, 3)};
    QTest::keyClick(&widget, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ((TextLines{lineOf(widget, 2), lineOf(widget, 3)}), before);

    // Tab stays in the text; Backspace takes it away again.
    QTest::keyClick(&widget, Qt::Key_Tab);
    EXPECT_TRUE(widget.hasFocus());
    EXPECT_EQ(lineOf(widget, 2), "    \ta();");
    QTest::keyClick(&widget, Qt::Key_Backspace);
    EXPECT_EQ(lineOf(widget, 2), "    a();");
}

TEST_F(EditorWidget, ArrowsActOnTheRealReleaseOnly)
{
    QTest::keyPress(&widget, Qt::Key_Down);
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&widget, &repeatedRelease);
    QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&widget, &repeatedPress);
    EXPECT_EQ(widget.CursorYPos(), 0);
    QTest::keyRelease(&widget, Qt::Key_Down);
    EXPECT_EQ(widget.CursorYPos(), 1);

    // A key held while the focus goes away is forgotten: no repetition afterwards.
    QTest::keyPress(&widget, Qt::Key_Down);
    widget.clearFocus();
    widget.setFocus();
    for (int tick = 0; tick < 10; ++tick)
        widget.KeyRepeatTick();
    QApplication::processEvents();
    EXPECT_EQ(widget.CursorYPos(), 1);
}

TEST_F(EditorWidget, MouseSelectsAndTogglesBreakpoints)
{
    const auto centre = [&](int32_t column, int32_t line) {
        return QPoint(widget.CellX(column) + widget.FontWidth() / 2, widget.RowY(line) + widget.LineHeight() / 2);
    };
    QTest::mousePress(&widget, Qt::LeftButton, {}, centre(4, 1));
    QTest::mouseMove(&widget, centre(6, 1));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre(6, 1));
    QTest::keyClick(&widget, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "int");
    EXPECT_EQ(lineOf(widget, 1), "     count = 0;");

    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(2, centre(0, 2).y()));
    EXPECT_TRUE(widget.HasMark(TxEditor::BreakpointMark, 2));
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    EXPECT_GT(pixelsOfColour(image, widget, 0, 2, 0xFFFFFF), 0);  // white on red
    EXPECT_GT(pixelsOfColour(image, widget, 0, 2, 0x0000FF), 40);
    EXPECT_EQ(pixelsOfColour(image, widget, 0, 1, 0x0000FF), 0);
}

TEST_F(EditorWidget, KeywordsShowInTheirGroupColours)
{
    widget.SelectRange(2, 1, 2, 1);   // one selected cell: the second blank of the indentation
    widget.SetShowLineNumbers(true);
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    // 'class' (group 1) in blue, 'int' (group 1) in blue, 'Applet' (group 3) in red.
    EXPECT_GT(pixelsOfColour(image, widget, 7, 0, Group1), 0);
    EXPECT_GT(pixelsOfColour(image, widget, 4, 1, Group1), 0);
    EXPECT_GT(pixelsOfColour(image, widget, 26, 0, 0xFF), 0);
    // 'Demo' is no keyword: default black, no blue.
    EXPECT_EQ(pixelsOfColour(image, widget, 13, 0, Group1), 0);
    EXPECT_GT(pixelsOfColour(image, widget, 13, 0, 0), 0);
    // The gutter shows the line number 2 from x 0.
    int dark = 0;
    for (int y = widget.RowY(1); y < widget.RowY(2); ++y)
        for (int x = 0; x < widget.FontWidth(); ++x)
            dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 0);
}

} // namespace

namespace {

// A failing event handler is shown in a box and does not leave the Qt event handler.
TEST_F(EditorWidget, AFailingHandlerIsShownInABox)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    widget.OnKeyUp = [](TxEditor&, int32_t&, TShiftState) { throw std::runtime_error("status line failed"); };
    QTest::keyClick(&widget, Qt::Key_Right);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "status line failed");
    EXPECT_EQ(widget.CursorXPos(), 0);
}

} // namespace

namespace {

TEST(QtKeyMapping, QtKeysInTheKeyTablesCodes)
{
    const std::pair<int, int32_t> keys[] = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'}, {Qt::Key_7, '7'}, {Qt::Key_F9, 120}, {Qt::Key_Slash, 0},
    };
    for (const auto& [qtKey, code] : keys)
        EXPECT_EQ(VirtualKeyOf(qtKey), code) << qtKey;
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton), ssShift | ssCtrl | ssLeft);
    EXPECT_EQ(ShiftStateOf(Qt::AltModifier), ssAlt);
}

// The characters a key press brings, as the character messages would.
TEST(QtKeyMapping, CharactersOfAKeyPress)
{
    struct Case { int32_t key; Qt::KeyboardModifiers modifiers; QString text; std::u32string chars; };
    const Case cases[] = {
        {VK_RETURN, Qt::NoModifier, "\r", U"\r"},
        {VK_RETURN, Qt::ShiftModifier, "\r", U"\r"},
        {VK_RETURN, Qt::ControlModifier, "\r", U"\n"}, // a line feed, which types nothing
        {VK_BACK, Qt::NoModifier, "\b", U"\b"},
        {VK_BACK, Qt::ControlModifier, "", U"\x7f"},
        {VK_TAB, Qt::NoModifier, "\t", U"\t"},
        {VK_ESCAPE, Qt::NoModifier, "\x1b", U"\x1b"},
        {VK_DELETE, Qt::NoModifier, "\x7f", U""},
        {'A', Qt::NoModifier, "a", U"a"},
        {'A', Qt::ControlModifier, "\x01", U"\x01"},
        {'A', Qt::AltModifier, "a", U""},
        {0, Qt::NoModifier, QString::fromUtf8("\xc3\xa4"), U"\u00e4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharactersOf(c.key, c.modifiers, c.text), c.chars) << c.key << " " << c.modifiers.toInt();
}

} // namespace

// Each line number is drawn in one call, each run of one colour in one, however many blanks it
// holds; a character the font has no glyph of its own for is drawn alone, in its cell.
TEST_F(EditorWidget, NumbersAndRunsOfOneColourAreDrawnInOneCallEach)
{
    widget.Lines = {U"public class Demo extends Applet {", U"    int count = 0;", U"}"};
    for (int i = 3; i < 9; ++i)
        widget.Lines.push_back({});
    widget.Lines.push_back(U"x = y + z;");
    widget.Lines.push_back(U"a\u4E2Db;");
    widget.SetShowLineNumbers(true);
    struct Case {
        int32_t line;
        size_t calls;                 // the number, then the text's runs and lone characters
        std::vector<QString> alone;   // characters drawn on their own
        int32_t aloneColumn = -1;
    };
    const Case cases[] = {
        {1, 3, {}},                   // "2"; "int"; "count = 0;"
        {9, 2, {}},                   // "10"; "x = y + z;"
        {10, 3, {QStringLiteral("\u4E2D")}, 1},  // "11"; "a" and "b;" in one run; the CJK character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::TextCalls device(widget.size());
        widget.render(&device, QPoint(), QRegion(0, widget.RowY(c.line), widget.width(), widget.LineHeight()));
        EXPECT_EQ(device.Calls().size(), c.calls);
        std::vector<QString> alone;
        for (const testing_support::TextCalls::Call& call : device.Calls()) {
            if (call.text.isEmpty())
                continue;
            alone.push_back(call.text);
            EXPECT_EQ(call.at.x(), widget.CellX(c.aloneColumn));
        }
        EXPECT_EQ(alone, c.alone);
    }
}

// Only a control with the focus blinks its caret: controls whose first paint came without the
// focus (pages behind the shown one) run no timer for it, and one that takes the focus later
// blinks from then on.
TEST_F(EditorWidget, OnlyTheControlWithTheFocusBlinks)
{
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(100);
    // The timers that tick at the caret's pace, by the object they tick for.
    struct BlinkTicks : QObject {
        std::set<QObject*> timers;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (const auto* timer = qobject_cast<QTimer*>(watched); timer && event->type() == QEvent::Timer && timer->interval() == 50)
                timers.insert(watched);
            return false;
        }
    };
    const auto blinking = [] {
        BlinkTicks ticks;
        QApplication::instance()->installEventFilter(&ticks);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::instance()->removeEventFilter(&ticks);
        return ticks.timers.size();
    };
    std::vector<std::unique_ptr<TxEditorWidget>> behind(4);
    for (auto& control : behind)
        control = std::make_unique<TxEditorWidget>();
    QApplication::processEvents(); // their first paints, without the focus
    widget.clearFocus();
    widget.setFocus(); // blinks at the new pace
    EXPECT_EQ(blinking(), 1u);

    behind[0]->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(behind[0].get()));
    behind[0]->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(behind[0].get()));
    behind[0]->setFocus();
    ASSERT_TRUE(behind[0]->hasFocus());
    EXPECT_EQ(blinking(), 1u);
    QApplication::setCursorFlashTime(flash);
}
