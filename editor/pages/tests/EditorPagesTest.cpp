// The editor pages window and its pages, offscreen: numbering, lookup, activation, closing,
// search, status line (also as the arrow keys move the caret), include expansion over open pages,
// marks and saving.
#include "editor/pages/TEditor.h"
#include "editor/pages/TFindDialog.h"
#include "editor/pages/TTabform.h"
#include "editor/pages/TxTabRow.h"

#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/testing/EventCounter.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/TextCalls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTest>
#include <QStyleOptionTab>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

struct RecordingHost : PageHost {
    std::vector<std::string> status;
    int chooseMenu = 0;
    std::vector<std::string> windows;
    TGeneralOption options;
    void ShowStatusText(const std::string& text) override { status.push_back(text); }
    TGeneralOption GeneralOptions() const override { return options; }
    void ChooseMenu() override { ++chooseMenu; }
    void AddWindow(QWidget*, const std::string& caption) override { windows.push_back(caption); }
};

struct MarkReport {
    bool set;
    int32_t line;
    std::string file;
    bool operator==(const MarkReport&) const = default;
};

struct RecordingBreakpoints : BreakpointSink {
    std::vector<MarkReport> reports;
    void MarkSet(int32_t line, const std::string& file) override { reports.push_back({true, line, file}); }
    void MarkCleared(int32_t line, const std::string& file) override { reports.push_back({false, line, file}); }
};

// Closing a visual form waits for the designer; the test runs something during that wait.
struct WaitingForms : VisualFormLink {
    std::function<void()> duringWait;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    void OpenForm(const std::string& name) override { opened.push_back(name); }
    void CloseForm(const std::string& name) override
    {
        closed.push_back(name);
        if (duringWait)
            duringWait();
    }
};

std::vector<std::string> utf8(const std::vector<std::u32string>& lines)
{
    std::vector<std::string> result;
    for (const auto& line : lines)
        result.push_back(platform::toUtf8(line));
    return result;
}

void setText(TEditor& page, std::initializer_list<const char*> lines)
{
    page.xEditor->Lines.clear();
    for (const char* line : lines)
        page.xEditor->Lines.push_back(platform::toUtf32(line));
    page.xEditor->Modified = false;
}

// A tab's text as Qt shows it: a single '&' marks the shortcut letter and is not shown.
// The texts the row of tabs shows, as it paints them.
std::vector<std::string> shownTabTexts(TxTabRow* row)
{
    testing_support::TextCalls device(row->size());
    row->render(&device);
    std::vector<std::string> texts;
    for (const testing_support::TextCalls::Call& call : device.Calls())
        texts.push_back(call.text.toStdString());
    return texts;
}

// A style that counts how often each tab text is measured.
struct TabMeasures : QProxyStyle {
    mutable std::map<std::string, int> counts;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && type == CT_TabBarTab)
            ++counts[tab->text.toStdString()];
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EditorPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::application();
        vars.Language = 2;
        vars.Project.Location = scratch.path();
        Vars = &vars;
        notices::update();
        tabform = std::make_unique<TTabform>(&host);
        tabform->SetBreakpointSink(&breakpoints);
        tabform->SetVisualFormLink(&forms);
    }
    void TearDown() override
    {
        tabform.reset();
        flushDeletes();
        Vars = nullptr;
    }
    TEditor* open(const std::string& name) { return tabform->NewEditor(scratch.file(name)); }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir scratch;
    TVars vars;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    RecordingHost host;
    RecordingBreakpoints breakpoints;
    WaitingForms forms;
    std::unique_ptr<TTabform> tabform;
};

} // namespace

TEST_F(EditorPages, NumbersFollowTheOrderOfOpeningAndCloses)
{
    TEditor* first = open("A.java");
    TEditor* second = open("B.java");
    TEditor* third = open("C.java");
    EXPECT_EQ(host.windows, std::vector<std::string>{"Editor"});
    ASSERT_EQ(tabform->EditorCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tabform->GetEditorByIdent(i)->Ident, i);
        EXPECT_EQ(tabform->Tabs->indexOf(tabform->GetEditorByIdent(i)), i);
    }
    EXPECT_EQ(tabform->ActiveEditor, third);
    EXPECT_EQ(tabform->Caption(), third->Filename);
    EXPECT_EQ(tabform->Tabs->tabText(2).toStdString(), "C.java");

    QPointer<TEditor> closed(second);
    tabform->CloseEditor(1);
    flushDeletes();
    EXPECT_TRUE(closed.isNull());
    ASSERT_EQ(tabform->EditorCount(), 2);
    EXPECT_EQ(tabform->GetEditorByIdent(1), third);
    EXPECT_EQ(third->Ident, 1);
    EXPECT_EQ(tabform->Tabs->currentIndex(), 0);
    EXPECT_EQ(tabform->ActiveEditor, first);
    EXPECT_EQ(tabform->Caption(), first->Filename);

    tabform->CloseEditor(0);
    tabform->CloseEditor(0);
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(tabform->ActiveEditor, nullptr);
    EXPECT_EQ(tabform->Caption(), "No files open.");
}

TEST_F(EditorPages, TabsShowFileNamesAsTheyAre)
{
    tabform->show();
    open("Tab & Co.java");
    TEditor* renamed = open("B.java");
    renamed->SetFilename(scratch.file("R&D.java"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTabTexts(tabform->Tabs->tabBar()), (std::vector<std::string>{"Tab & Co.java", "R&D.java"}));
    EXPECT_EQ(tabform->Caption(), scratch.file("R&D.java"));
}

TEST_F(EditorPages, CloseWithoutSuchPageDoesNothing)
{
    tabform->CloseEditor(0);
    EXPECT_EQ(tabform->Caption(), "No files open.");
    TEditor* page = open("A.java");
    tabform->CloseEditor(1);
    tabform->CloseEditor(-1);
    EXPECT_EQ(tabform->EditorCount(), 1);
    EXPECT_EQ(tabform->ActiveEditor, page);
}

TEST_F(EditorPages, LookupByExactNameAndChoosing)
{
    TEditor* upper = tabform->NewEditor("/src/A.java");
    TEditor* other = tabform->NewEditor("/src/B.java");
    EXPECT_EQ(tabform->GetEditorByName("/src/A.java"), upper);
    EXPECT_EQ(tabform->GetEditorByName("/src/a.java"), nullptr);
    TEditor* again = tabform->NewEditor("/src/A.java");
    EXPECT_EQ(tabform->GetEditorByName("/src/A.java"), again);

    tabform->ChooseEditorByName("/src/B.java");
    EXPECT_EQ(tabform->ActiveEditor, other);
    EXPECT_EQ(tabform->Tabs->currentWidget(), other);
    EXPECT_EQ(tabform->Caption(), "/src/B.java");

    tabform->ChooseEditorByName("/src/missing.java");
    EXPECT_EQ(tabform->ActiveEditor, other);
    EXPECT_EQ(tabform->Caption(), "/src/B.java");
}

// Pages are found by their names as they change: after a new name, the old one finds no page;
// after a close, the name finds the page that is left; of several, the last in page order.
TEST_F(EditorPages, LookupFollowsNewNamesAndCloses)
{
    TEditor* first = tabform->NewEditor("/src/A.java");
    TEditor* second = tabform->NewEditor("/src/B.java");
    TEditor* third = tabform->NewEditor("/src/C.java");
    second->SetFilename("/src/A.java");
    EXPECT_EQ(tabform->GetEditorByName("/src/B.java"), nullptr);
    EXPECT_EQ(tabform->GetEditorByName("/src/A.java"), second);
    EXPECT_EQ(tabform->PagesNamed("/src/A.java"), (std::vector<TEditor*>{first, second}));
    first->SetFilename("/src/C.java");
    EXPECT_EQ(tabform->GetEditorByName("/src/C.java"), third); // the later page, though renamed after
    tabform->CloseEditor(third);
    EXPECT_EQ(tabform->GetEditorByName("/src/C.java"), first);
    tabform->CloseEditor(first);
    EXPECT_EQ(tabform->GetEditorByName("/src/C.java"), nullptr);
    EXPECT_EQ(tabform->GetEditorByName("/src/A.java"), second);
}

// Pages opened in a series look as if each had come alone once the series ends: every tab
// shown, in order, the last page the active one with the focus.
TEST_F(EditorPages, PagesOpenedInASeries)
{
    tabform->show();
    TEditor* before = open("Before.java");
    std::vector<TEditor*> pages;
    {
        TTabform::PageSeries series(*tabform);
        {
            TTabform::PageSeries inner(*tabform);
            for (const char* name : {"A.java", "B.java", "C.java"})
                pages.push_back(open(name));
        }
        EXPECT_TRUE(tabform->Tabs->isHidden()); // the outer series still lives
        tabform->ChooseEditor(before);
        pages.push_back(open("D.java"));
        tabform->CloseEditor(pages[1]);
        pages.erase(pages.begin() + 1);
        tabform->ChooseEditor(pages.back());
    }
    EXPECT_FALSE(tabform->Tabs->isHidden());
    TxTabRow* row = tabform->Tabs->tabBar();
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->tabText(0).toStdString(), "Before.java");
    EXPECT_EQ(row->tabText(3).toStdString(), "D.java");
    EXPECT_EQ(tabform->ActiveEditor, pages.back());
    EXPECT_EQ(tabform->Tabs->currentWidget(), pages.back());
    EXPECT_TRUE(tabform->Tabs->updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages.back()->EditorView->isVisible());
    EXPECT_EQ(tabform->focusWidget(), pages.back()->EditorView);
}

// Many pages opened in a series: the row of tabs measures each new tab once and places its tabs
// once, at the end, no page takes the focus before the end, and no page has made a find dialog
// it was never asked for.
TEST_F(EditorPages, ASeriesPlacesTheTabsOnceAtItsEnd)
{
    tabform->show();
    open("Before.java");
    QCoreApplication::processEvents();
    TxTabRow* row = tabform->Tabs->tabBar();
    TabMeasures measures;
    row->setStyle(&measures);
    const int placings = row->Placings();
    constexpr int Pages = 40;
    std::map<std::string, int> measuredOnce;
    int focusIns = 0; // of any widget
    testing_support::EventCounter focusCounter(*QCoreApplication::instance(), QEvent::FocusIn, focusIns);
    {
        TTabform::PageSeries series(*tabform);
        for (int i = 0; i < Pages; ++i) {
            const std::string name = "Page" + std::to_string(i) + ".java";
            open(name);
            measuredOnce[name] = 1;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(row->Placings(), placings);
        EXPECT_EQ(focusIns, 0);
    }
    tabform->grab(); // painted
    EXPECT_EQ(row->Placings(), placings + 1);
    measures.counts.erase("Before.java");
    measures.counts.erase("");
    EXPECT_EQ(measures.counts, measuredOnce);
    EXPECT_EQ(row->currentIndex(), Pages);
    EXPECT_FALSE(row->tabRect(Pages).isNull()); // the last tab is in sight
    EXPECT_TRUE(tabform->findChildren<TFindDialog*>().isEmpty());
    row->setStyle(nullptr);
}

// Pages closed in a series (a project closing) bring the window to the front once, at the end
// of the series, not once per page: each raise costs a round trip to the display (offscreen, a
// line of Qt's complaint).
TEST_F(EditorPages, ASeriesOfClosesRaisesTheWindowOnce)
{
    tabform->show();
    TEditor* outside = open("Outside.java");
    std::vector<TEditor*> pages;
    for (int i = 0; i < 20; ++i)
        pages.push_back(open("Page" + std::to_string(i) + ".java"));
    tabform->hide();
    int raises = 0;
    testing_support::EventCounter counter(*tabform, QEvent::ZOrderChange, raises);
    {
        TTabform::PageSeries series(*tabform);
        for (TEditor* page : pages)
            tabform->CloseEditor(page);
        EXPECT_EQ(raises, 0);
    }
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(tabform->isVisible());
    EXPECT_EQ(tabform->ActiveEditor, outside);

    // A single close outside a series brings it up at once, as before.
    open("Alone.java");
    raises = 0;
    tabform->CloseEditor(tabform->ActiveEditor);
    EXPECT_EQ(raises, 1);
}

// The row of tabs wider than the window: the selected tab is in sight, the arrows scroll the row,
// and a click on a tab selects its page.
TEST_F(EditorPages, TheRowScrollsAndAClickSelects)
{
    tabform->show();
    std::vector<TEditor*> pages;
    for (int i = 0; i < 30; ++i)
        pages.push_back(open("Page" + std::to_string(i) + ".java"));
    QCoreApplication::processEvents();
    TxTabRow* row = tabform->Tabs->tabBar();
    EXPECT_FALSE(row->tabRect(29).isNull());
    EXPECT_TRUE(row->tabRect(0).isNull());
    const int arrow = row->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, row);
    const QPoint leftArrow(row->width() - 3 * arrow / 2, row->height() / 2);
    for (int i = 0; i < 30 && row->tabRect(0).isNull(); ++i)
        QTest::mouseClick(row, Qt::LeftButton, {}, leftArrow);
    ASSERT_FALSE(row->tabRect(0).isNull());
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(0).center());
    EXPECT_EQ(tabform->ActiveEditor, pages[0]);
    EXPECT_EQ(tabform->Tabs->currentWidget(), pages[0]);
    EXPECT_EQ(tabform->Caption(), pages[0]->Filename);
}

TEST_F(EditorPages, SelectingATabActivatesItsPageAndTellsSubscribers)
{
    TEditor* first = open("A.java");
    open("B.java");
    std::vector<TEditor*> changes;
    std::vector<TEditor*> closing;
    QObject::connect(tabform.get(), &TTabform::ActivePageChanged, [&](TEditor* page) { changes.push_back(page); });
    QObject::connect(tabform.get(), &TTabform::PageClosing, [&](TEditor* page) { closing.push_back(page); });
    host.status.clear();

    tabform->Tabs->setCurrentIndex(0);
    EXPECT_EQ(tabform->ActiveEditor, first);
    EXPECT_EQ(changes, std::vector<TEditor*>{first});
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), "X=1 Y=1  |  Insert | Worktime: 0:0:0");

    tabform->CloseEditor(0);
    tabform->CloseEditor(0);
    EXPECT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing.front(), first);
    EXPECT_EQ(changes.back(), nullptr);
}

// The arrow keys move the caret when they are released, after the key-up event: the status line
// says where the caret went at each key, also at each step of a held key.
TEST_F(EditorPages, TheStatusLineFollowsEachArrowKey)
{
    TEditor* page = open("A.java");
    setText(*page, {"class A {", "  int x;", "  int y;", "}"});
    struct Step {
        const char* what;
        std::function<void()> key;
        const char* status;
    };
    auto click = [&](Qt::Key key) { return [=] { QTest::keyClick(page->EditorView, key); }; };
    const Step steps[] = {
        {"Down", click(Qt::Key_Down), "X=1 Y=2"},
        {"Down", click(Qt::Key_Down), "X=1 Y=3"},
        {"Right", click(Qt::Key_Right), "X=2 Y=3"},
        {"Up", click(Qt::Key_Up), "X=2 Y=2"},
        {"Left", click(Qt::Key_Left), "X=1 Y=2"},
        {"a step of a held Down", [&] { page->xEditor->ArrowKeyRepeat(VK_DOWN); }, "X=1 Y=3"},
        {"a step of a held Right", [&] { page->xEditor->ArrowKeyRepeat(VK_RIGHT); }, "X=2 Y=3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        host.status.clear();
        step.key();
        ASSERT_FALSE(host.status.empty());
        EXPECT_EQ(host.status.back(), std::string(step.status) + "  |  Insert | Worktime: 0:0:0");
    }
}

TEST_F(EditorPages, ClosingTheWindowOnlyHidesIt)
{
    open("A.java");
    tabform->show();
    EXPECT_FALSE(tabform->close());
    EXPECT_TRUE(tabform->isHidden());
    EXPECT_EQ(tabform->EditorCount(), 1);
}

TEST_F(EditorPages, PageClosingCannotBeClosedAgainDuringTheWait)
{
    TEditor* first = open("A.java");
    TEditor* second = open("B.java");
    TEditor* third = open("C.java");
    first->HasVisualForm = true;
    int nested = 0;
    forms.duringWait = [&] {
        ++nested;
        tabform->CloseEditor(0);      // the same page again
        tabform->CloseEditor(first);
        tabform->CloseEditor(1);      // another page closes meanwhile
        forms.duringWait = nullptr;
    };
    tabform->CloseEditor(first);
    flushDeletes();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(forms.closed, std::vector<std::string>{"A"});
    ASSERT_EQ(tabform->EditorCount(), 1);
    EXPECT_EQ(tabform->GetEditorByIdent(0), third);
    EXPECT_EQ(third->Ident, 0);
    (void)second;
}

TEST_F(EditorPages, SearchFindsOneHitPerLineThenReportsAndStartsOver)
{
    TEditor* page = open("A.java");
    setText(*page, {"class foo {", "  foo(); foo();", "}"});
    page->FindDialog1().SetFindText("Foo");
    page->FindDialog1().Execute(2);
    page->FindDialog1Find();
    EXPECT_TRUE(page->FindDialog1().isHidden());
    EXPECT_EQ(page->LastFoundLine, 0);
    EXPECT_TRUE(page->xEditor->SelectionShown());
    EXPECT_EQ(page->xEditor->SelectedStartX, 6);
    EXPECT_EQ(page->xEditor->SelectedEndX, 8);
    EXPECT_EQ(page->xEditor->SelectedStartY, 0);
    EXPECT_EQ(page->xEditor->SelectedEndY, 0);

    page->Weitersuchen();
    EXPECT_EQ(page->LastFoundLine, 1);
    EXPECT_EQ(page->xEditor->SelectedStartX, 2);
    EXPECT_TRUE(boxes.shown().empty());

    page->Weitersuchen();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_SEARCHSTRINGNOTFOUND));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_INFORMATION));
    EXPECT_EQ(page->LastFoundLine, -1);

    page->Weitersuchen();
    EXPECT_EQ(page->LastFoundLine, 0);

    page->FindDialog1().SetMatchCase(true);
    page->FindDialog1Find();
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(EditorPages, StatusLineAndWorkTime)
{
    TEditor* page = open("A.java");
    page->xEditor->Modified = true;
    page->Worktime = 61;
    EXPECT_EQ(page->StatusText(), "X=1 Y=1  |  Insert | Modified | Worktime: 0:1:1");
    vars.Language = 1;
    page->xEditor->InsertMode = false;
    page->xEditor->Modified = false;
    page->Worktime = 3725;
    EXPECT_EQ(page->StatusText(), "X=1 Y=1  |  Überschreiben | Arbeitszeit: 1:2:5");

    // Every fifth tick refreshes the status line of the shown page.
    TEditor* hidden = open("B.java");
    tabform->Tabs->setCurrentIndex(0);
    host.status.clear();
    for (int i = 0; i < 4; ++i) {
        page->Timer1Timer();
        hidden->Timer1Timer();
    }
    EXPECT_TRUE(host.status.empty());
    page->Timer1Timer();
    hidden->Timer1Timer();
    EXPECT_EQ(host.status.size(), 1u);
    EXPECT_EQ(page->Worktime, 3730);
    EXPECT_EQ(hidden->Worktime, 5);
}

TEST_F(EditorPages, IncludesExpandOverOpenPagesOfTheProject)
{
    TEditor* util = open("Util.java");
    setText(*util, {"u0", "u1", "u2", "u3"});
    TEditor* page = open("Main.java");
    setText(*page, {"class A {", "#include Util.java", "}"});

    EXPECT_EQ(page->ExpandedLineCount(), 6);
    EXPECT_EQ(platform::toUtf8(page->xEditor->Lines[1]), "#include Util.java //File consists of 4 lines.");
    EXPECT_TRUE(page->xEditor->Modified);
    EXPECT_FALSE(util->xEditor->Modified);
    int32_t start = -1;
    std::string name;
    EXPECT_EQ(page->MapLine(3, 1, start, name), 1);
    EXPECT_EQ(name, "Util.java");
    EXPECT_EQ(start, 1);
    EXPECT_EQ(page->MapLine(6, 1), 2);
    EXPECT_EQ(page->MapLine(7, 1), 3);
    EXPECT_EQ(page->MapLine(1, 0), 5);

    // The included page changed: the expansion follows.
    util->xEditor->Lines.push_back(U"u4");
    EXPECT_EQ(utf8(page->GetExpandedSource(false)),
              (std::vector<std::string>{"class A {", "u0", "u1", "u2", "u3", "u4", "}"}));
    EXPECT_EQ(platform::toUtf8(page->xEditor->Lines[1]), "#include Util.java //File consists of 5 lines.");

    // A rebuilt text may be changed in place by its caller and is saved as it stands.
    std::vector<std::u32string>& expanded = page->GetExpandedSource(true);
    EXPECT_FALSE(page->ExpansionValid);
    expanded[0] = U"class B {";
    EXPECT_EQ(page->ExpandedLineCount(), 7);
    page->SaveExpandedSource(scratch.file("Main.out"));
    EXPECT_EQ(scratch.read("Main.out"), "class B {\nu0\nu1\nu2\nu3\nu4\n}\n");

    // Without the page open the include is not found and stands for one empty line.
    tabform->CloseEditor(util->Ident);
    EXPECT_EQ(utf8(page->GetExpandedSource(true)), (std::vector<std::string>{"class A {", "", "}"}));
    EXPECT_EQ(platform::toUtf8(page->xEditor->Lines[1]), "#include Util.java //File not found in project.");
}

TEST_F(EditorPages, CompileErrorInsideAnIncludedPageMarksItsLine)
{
    TEditor* inner = open("Inner.java");
    setText(*inner, {"i0", "i1"});
    TEditor* util = open("Util.java");
    setText(*util, {"u0", "#include Inner.java", "u2"});
    TEditor* page = open("Main.java");
    setText(*page, {"a", "#include Util.java", "b"});
    // Expanded: a, u0, i0, i1, u2, b.

    page->ShowCompileError(5); // u2
    EXPECT_EQ(page->xEditor->CursorYPos(), 1);
    EXPECT_EQ(util->xEditor->MarkCount(TxEditor::ErrorMark), 1);
    EXPECT_TRUE(util->xEditor->HasMark(TxEditor::ErrorMark, 2));
    EXPECT_EQ(util->xEditor->CursorYPos(), 2);

    page->ShowCompileError(4); // i1, two levels down
    EXPECT_TRUE(inner->xEditor->HasMark(TxEditor::ErrorMark, 1));
    EXPECT_EQ(util->xEditor->MarkCount(TxEditor::ErrorMark), 1);

    page->ShowCompileError(6); // b, in the page itself
    EXPECT_EQ(page->xEditor->CursorYPos(), 2);
    EXPECT_EQ(page->xEditor->MarkCount(TxEditor::ErrorMark), 0);

    page->AddMarkAt(TxEditor::ErrorMark, 6);
    EXPECT_TRUE(page->xEditor->HasMark(TxEditor::ErrorMark, 2));
}

TEST_F(EditorPages, BreakpointsMapThroughTheirOwnPageAndClearWhenItCloses)
{
    TEditor* util = open("Util.java");
    setText(*util, {"u0", "u1", "u2"});
    TEditor* withInclude = open("Main.java");
    setText(*withInclude, {"#include Util.java", "x", "y"});
    TEditor* plain = open("Plain.java");
    setText(*plain, {"p0", "p1", "p2"});
    ASSERT_EQ(tabform->ActiveEditor, plain);

    // Set on the page that is not the active one: mapped through that page.
    withInclude->xEditor->AddMark(TxEditor::BreakpointMark, 2);
    withInclude->ToggleBreakpoint(TxEditor::BreakpointMark, 4);
    ASSERT_EQ(breakpoints.reports.size(), 2u);
    EXPECT_EQ(breakpoints.reports[0], (MarkReport{true, 5, withInclude->Filename}));
    EXPECT_EQ(breakpoints.reports[1], (MarkReport{true, 4, withInclude->Filename}));
    EXPECT_EQ(withInclude->MarkCount(TxEditor::BreakpointMark), 2);
    EXPECT_EQ(withInclude->MarkLine(TxEditor::BreakpointMark, 0), 5);
    EXPECT_EQ(withInclude->MarkLine(TxEditor::BreakpointMark, 1), 4);

    // Error marks are not breakpoints.
    withInclude->AddMarkAt(TxEditor::ErrorMark, 4);
    EXPECT_EQ(breakpoints.reports.size(), 2u);

    // A page that closes takes its breakpoints out of a running debugger.
    breakpoints.reports.clear();
    tabform->CloseEditor(withInclude);
    EXPECT_EQ(breakpoints.reports,
              (std::vector<MarkReport>{{false, 5, scratch.file("Main.java")}, {false, 4, scratch.file("Main.java")}}));
}

TEST_F(EditorPages, SavingKeepsEncodingAndLineEndsAndMakesABackup)
{
    const std::string file = scratch.write("App.java", std::string("class App { // Gr\xFC\xDF" "e\r\n}\r\n"));
    const std::string html = scratch.write("App.html", "<html>\n");
    TEditor* page = open("App.java");
    page->LoadFile(file);
    EXPECT_EQ(platform::toUtf8(page->xEditor->Lines[0]), "class App { // Grüße");
    page->xEditor->Lines.setLine(1, U"} // end");
    page->SaveFile();
    EXPECT_EQ(scratch.read("App.java"), std::string("class App { // Gr\xFC\xDF" "e\r\n} // end\r\n"));
    EXPECT_EQ(scratch.read("App.java.BAK"), std::string("class App { // Gr\xFC\xDF" "e\r\n}\r\n"));

    TEditor* other = open("App.html");
    other->LoadFile(html);
    other->SaveFile();
    EXPECT_EQ(scratch.read("App.html.BAK"), "<html>\n");
    EXPECT_EQ(scratch.read("App.java.BAK"), std::string("class App { // Gr\xFC\xDF" "e\r\n}\r\n"));

    host.options.Createbakfiles = false;
    TEditor* fresh = open("New.java");
    fresh->xEditor->Lines = {U"class New {}"};
    fresh->SaveFile();
    EXPECT_EQ(scratch.read("New.java"), "class New {}\n");
    EXPECT_FALSE(platform::fileExists(scratch.file("New.java.BAK")));
}

TEST_F(EditorPages, FailedSaveLeavesTheFileWhole)
{
    const std::string file = scratch.write("Locked.java", "class Locked {}\n");
    ::chmod(file.c_str(), 0444);
    TEditor* page = open("Locked.java");
    page->LoadFile(file);
    page->xEditor->Lines = {U"x"};
    page->xEditor->Modified = true;
    EXPECT_THROW(page->SaveFile(), platform::FileError);
    EXPECT_EQ(scratch.read("Locked.java"), "class Locked {}\n");
    EXPECT_TRUE(page->xEditor->Modified);
}

// The form carries the page's name: a new name closes the form of the old one and opens the one
// of the new name (another folder alone changes nothing); the page closes the form it has.
TEST_F(EditorPages, VisualFormFollowsThePage)
{
    TEditor* page = open("Frame1.java");
    page->OpenVisualForm();
    EXPECT_TRUE(page->HasVisualForm);
    EXPECT_EQ(host.chooseMenu, 1);
    page->SetFilename(scratch.file("elsewhere/Frame1.java"));
    EXPECT_EQ(forms.opened, std::vector<std::string>{"Frame1"});
    EXPECT_TRUE(forms.closed.empty());
    page->SetFilename(scratch.file("elsewhere/Window2.java"));
    EXPECT_EQ(forms.opened, (std::vector<std::string>{"Frame1", "Window2"}));
    EXPECT_EQ(forms.closed, std::vector<std::string>{"Frame1"});
    tabform->CloseEditor(page);
    EXPECT_EQ(forms.closed, (std::vector<std::string>{"Frame1", "Window2"}));

    // A page without a form opens none under a new name.
    TEditor* plain = open("Plain.java");
    plain->SetFilename(scratch.file("Other.java"));
    EXPECT_EQ(forms.opened.size(), 2u);
}

TEST_F(EditorPages, ShowLinePutsTheLineOnTop)
{
    TEditor* page = open("A.java");
    std::vector<std::u32string> lines(100, U"x");
    page->xEditor->Lines = lines;
    page->ShowLine(40);
    EXPECT_EQ(page->xEditor->CursorYPos(), 40);
    EXPECT_EQ(page->xEditor->CursorXPos(), 0);
    page->ShowLine(-1);
    EXPECT_EQ(page->xEditor->CursorYPos(), 40);
}
