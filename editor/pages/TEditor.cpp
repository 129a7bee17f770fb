/*
 * Binds one editor control to its file and to the window that owns the page. The control holds
 * text, caret and marks, while the page keeps the name, the working time and the last expansion,
 * and reaches host, breakpoints and forms through the owner. Line numbers change meaning on the
 * way: errors and breakpoints come in as expanded lines and pass through MapLine to the control,
 * and breakpoints set in the control go out translated the other way. Saves run down to the
 * control, which calls back the questions built here, and a new name goes through SetFilename so
 * that tab, name index, control and form agree.
 */
#include "editor/pages/TEditor.h"

#include "editor/pages/IncludeLines.h"
#include "editor/pages/PageControl.h"
#include "editor/pages/StatusLine.h"
#include "editor/pages/TFindDialog.h"
#include "editor/pages/TTabform.h"
#include "editor/pages/TextSearch.h"
#include "editor/settings/TVars.h"

#include "notices/FailureTexts.h"
#include "notices/NameNowText.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "toolbox/Toolbox.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <unistd.h>

namespace {

// Without settings the answer is 0, a language for which the status line leaves its words empty.
int32_t interfaceLanguage()
{
    return Vars ? Vars->Language : 0;
}

} // namespace

TEditor::TEditor(TTabform& owner, const std::string& fileName) : owner_(owner)
{
    setObjectName("TEditor");
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TEditor::Timer1Timer);
    // Starting before the control exists does no harm: timeouts are delivered by the event loop,
    // not during the constructor.
    Timer1->start();
    Filename = fileName;

    TxEditorWidget* control = CreatePageControl(this);
    // Both pointers lead to the same object, one for its text and one for its widget side, so
    // deleting either ends both.
    xEditor = control;
    EditorView = control;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(EditorView);
    xEditor->PaintSkip = 1;
    xEditor->Color = 0xFFFFFF;
    const TGeneralOption options = owner_.Host().GeneralOptions();
    xEditor->SetShowLineNumbers(options.Showlinenumbers);
    xEditor->CreateBakFiles = options.Createbakfiles;
    xEditor->supplementBrackets = options.supplementBrackets;
    xEditor->Filename = fileName;
    xEditor->SetMarkReceiver(this);
    // The status line is refreshed once the control has acted on a key: its key-up event comes
    // before an arrow key moves the caret.
    xEditor->OnKeyActed = [this](TxEditor&) { UpdateCursorXY(); };
    xEditor->OnMouseUp = [this](TxEditor&, TMouseButton, TShiftState, int32_t, int32_t) { UpdateCursorXY(); };
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(EditorView);
    control->ApplyFont(EditorFontOf(Init::GetFont()));
    // Queued, so that NewEditor can first list the page under its name before the host is asked
    // for colours by that name. If the page is deleted earlier, Qt drops the call.
    QMetaObject::invokeMethod(this, [this] { FormCreate(); }, Qt::QueuedConnection);
}

TEditor::~TEditor()
{
    // The control goes first, so nothing it does on its way out reaches a half-gone page.
    xEditor->SetMarkReceiver(nullptr);
    // Deleting the control also takes it out of the page's children, so the QWidget destructor
    // does not delete it again.
    delete EditorView;
}

void TEditor::FormCreate()
{
    // The page control shows the page when its tab is selected.
    EditorView->show();
    owner_.Host().UpdateColors(Filename);
}

// The order matters: the window's name index is keyed by the old name and FormName is worked out
// from Filename, so both are dealt with before Filename is overwritten.
void TEditor::SetFilename(const std::string& fileName)
{
    const int index = owner_.Tabs->indexOf(this);
    if (index >= 0)
        owner_.Tabs->setTabText(index, TTabform::TabCaption(fileName));
    owner_.SetCaption(fileName);
    owner_.PageRenamed(this, Filename, fileName);
    const std::string oldForm = FormName();
    Filename = fileName;
    xEditor->Filename = fileName;
    // The form belongs to the page and carries its name: under another name the designer shows
    // the form of that name, and the old one closes.
    if (HasVisualForm && FormName() != oldForm) {
        // Only a changed form name gets here; a page that moves to another folder under the same
        // base name keeps its form untouched.
        owner_.VisualForms().RenameForm(oldForm, FormName());
        owner_.Host().ChooseMenu();
    }
}

void TEditor::SetProjectfile(bool projectFile)
{
    Projectfile = projectFile;
}

void TEditor::LoadFile(const std::string& fileName)
{
    xEditor->LoadText(fileName);
}

// The backup option is read from the host at each save, so a change made after the page was opened
// counts at once.
bool TEditor::SaveFile(Asking asking)
{
    return SaveAs(Filename, owner_.Host().GeneralOptions().Createbakfiles, asking);
}

// For Asking::Nobody the set comes back with no question filled in, which is how an unattended
// save is kept from overwriting anything that needs consent.
platform::WriteQuestions TEditor::SaveQuestions(Asking asking)
{
    platform::WriteQuestions questions;
    if (asking == Asking::User) {
        // Only an explicit Yes counts as consent; whatever else the box returns is taken as No.
        const auto yes = [](int style, std::string_view message, const std::string& file, const std::string& now) {
            return notices::messageShow(platform::MB_YESNO | style, message, file + ": ", notices::ER_T_WARNING, now) ==
                   platform::IDYES;
        };
        // Enter answers No where Yes writes where the user may not expect.
        questions.replaceOtherFile = [yes](const std::string& file, const platform::NameNow& now) {
            return yes(platform::MB_DEFBUTTON2, notices::ER_M_FILEREPLACEDONDISK, file, notices::nameNowText(now, true));
        };
        questions.overwriteExisting = [yes](const std::string& file, const platform::NameNow& now) {
            // Yes is the default button only for a regular file of the effective user in the
            // expected folder. The same file reached through a folder that lies elsewhere, or a
            // file of another owner, makes No the default.
            const bool ownFile = now.look.kind == platform::NameLook::Kind::Regular && now.look.owner == ::geteuid();
            return yes(ownFile && !now.folderElsewhere ? 0 : platform::MB_DEFBUTTON2, notices::ER_M_FILEEXISTS, file,
                       notices::nameNowText(now, false));
        };
        questions.overwriteChangedFile = [yes](const std::string& file) {
            return yes(platform::MB_DEFBUTTON2, notices::ER_M_FILECHANGEDONDISK, file, {});
        };
        questions.folderElsewhere = [](const std::string& file, const std::string& chosenFolder) {
            const std::string question = notices::messageText(notices::ER_M_FOLDERELSEWHERE, {chosenFolder});
            return notices::messageShow(platform::MB_YESNO | platform::MB_DEFBUTTON2, "", file + ": " + question,
                                        notices::ER_T_WARNING) == platform::IDYES;
        };
        // Two cases are told apart: a failed write shows its reason below the question, while a
        // backup name that is already taken has no failure to show.
        questions.saveWithoutBackup = [yes](const std::string& backup, const platform::BackupNotMade& why) {
            if (why.failure)
                return yes(platform::MB_DEFBUTTON2, notices::ER_M_BACKUPNOTWRITTEN, backup,
                           "\n\n" + notices::failureText(*why.failure));
            return yes(platform::MB_DEFBUTTON2, notices::ER_M_BACKUPNAMETAKEN, backup, {});
        };
    }
    return questions;
}

bool TEditor::SaveAs(const std::string& fileName, bool makeBackup, Asking asking)
{
    // An empty result means the user refused and nothing was written. Otherwise it holds the name
    // really written, which the page takes over only when it was saving under its own name; after
    // saving under another name, calling SetFilename is left to the caller.
    const std::optional<std::string> written = xEditor->SaveUnderName(fileName, makeBackup, SaveQuestions(asking));
    if (!written)
        return false;
    // A first write the user agreed to put where the folder really lies: the page names that
    // place from now on.
    if (*written != fileName && fileName == Filename)
        SetFilename(*written);
    return true;
}

void TEditor::HoldFolder(platform::Folder folder)
{
    // The folder is tied to Filename as it stands now, so the page must have its new name before
    // this call.
    xEditor->HoldFolder(Filename, std::move(folder));
}

bool TEditor::SaveAs(const std::string& fileName, bool makeBackup, const platform::WriteQuestions& questions,
                     const platform::Folder& folder)
{
    // The control gets the folder by address, so the caller keeps it open until the call returns.
    // The page's name is not touched here.
    return xEditor->SaveWithBackup(fileName, makeBackup, questions, &folder);
}

void TEditor::SaveCopy(const std::string& fileName)
{
    // Goes past the control's save, so no question is asked and no backup is made.
    platform::writeFileAtomically(fileName, xEditor->FileBytes());
}

// ---- Expansion -----------------------------------------------------------------------------

std::vector<std::u32string>& TEditor::GetExpandedSource(bool rebuild)
{
    // Expanded afresh on every call, even when the stored text is kept, because a change in an
    // included page shows only by comparison. Callers may edit ExpandedSource through the returned
    // reference; those edits last until the fresh expansion differs from expandedFrom_ or a
    // rebuild is due.
    pages::Expansion fresh = pages::expandIncludes(*this);
    if (rebuild || !ExpansionValid || fresh.Lines != expandedFrom_) {
        ExpandedSource = fresh.Lines;
        expandedFrom_ = std::move(fresh.Lines);
        // After a call with rebuild true, the next one with false builds again and sets the flag;
        // a third with false then keeps the stored text if no page changed.
        ExpansionValid = !rebuild;
    }
    return ExpandedSource;
}

// Does not expand anything: GetExpandedSource has to run first, and what its callers changed in
// the lines is written too.
void TEditor::SaveExpandedSource(const std::string& fileName)
{
    std::vector<std::string> lines;
    lines.reserve(ExpandedSource.size());
    for (const std::u32string& line : ExpandedSource)
        lines.push_back(platform::toUtf8(line));
    platform::writeFileAtomically(fileName, platform::joinLines(lines, platform::LineEnd::LF));
}

int32_t TEditor::ExpandedLineCount()
{
    return pages::expandSpans(*this).LineCount();
}

// Works on a new expansion each time, so the answer fits the text as it is now. Every mode other
// than 1 maps towards the expanded text and leaves start and name as the caller set them.
int32_t TEditor::MapLine(int32_t line, int32_t mode, int32_t& start, std::string& name)
{
    const pages::Expansion expansion = pages::expandSpans(*this);
    if (mode != 1)
        return pages::sourceToExpanded(expansion.Spans, line);
    const pages::SourcePosition position = pages::expandedToSource(SourceLines(), expansion.Spans, line);
    start = position.Start;
    name = position.Name;
    return position.Line;
}

int32_t TEditor::MapLine(int32_t line, int32_t mode)
{
    int32_t start = 0;
    std::string name;
    return MapLine(line, mode, start, name);
}

std::pair<TEditor*, int32_t> TEditor::LocateExpandedLine(int32_t expandedLine)
{
    std::vector<TEditor*> visited;
    TEditor* page = this;
    for (;;) {
        visited.push_back(page);
        int32_t start = 0;
        std::string name;
        const int32_t line = page->MapLine(expandedLine, 1, start, name);
        TEditor* inner = name.empty() ? nullptr : dynamic_cast<TEditor*>(page->IncludedPage(name));
        // Stops at a plain line, at an include whose page is not open, and at a page already
        // visited, without which pages including each other would loop forever. In the last two
        // cases the include line itself is the answer.
        if (!inner || std::find(visited.begin(), visited.end(), inner) != visited.end())
            return {page, line};
        page = inner;
        expandedLine -= start;
    }
}

const SharedLines& TEditor::SourceLines() const
{
    return xEditor->Lines;
}

void TEditor::RewriteLine(int32_t line, const std::u32string& text)
{
    if (line < 0 || line >= xEditor->LineCount())
        return;
    // The text goes straight into the line buffer, so the modified flag and the repaint are seen
    // to here.
    xEditor->Lines.setLine(static_cast<size_t>(line), text);
    xEditor->Modified = true;
    xEditor->RepaintLine = -1;
    xEditor->Paint();
}

pages::IncludingPage* TEditor::IncludedPage(const std::string& includeName)
{
    if (includeName.empty())
        return nullptr;
    const std::string location = Vars ? Vars->Project.Location : std::string();
    // Finds only pages open in this window, under the project's folder joined with the include
    // name. When several pages bear that name, the one with the highest number is used.
    return owner_.GetEditorByName(platform::joinPath(location, includeName));
}

// ---- Search and status -----------------------------------------------------------------------

TFindDialog& TEditor::FindDialog1()
{
    if (!findDialog_) {
        findDialog_ = new TFindDialog(this);
        // Connected only on creation; connecting at each call would run one click's search several
        // times.
        connect(findDialog_, &TFindDialog::Find, this, &TEditor::FindDialog1Find);
    }
    return *findDialog_;
}

void TEditor::Weitersuchen()
{
    const auto hit = pages::findInLines(xEditor->Lines, FindDialog1().FindText(), FindDialog1().MatchCase(), LastFoundLine + 1);
    if (hit) {
        // The end column is inclusive: a hit at column 4 of length 3 selects columns 4 to 6.
        xEditor->SelectRange(hit->Column, hit->Line, hit->Column + hit->Length - 1, hit->Line);
        FindDialog1().CloseDialog();
        LastFoundLine = hit->Line;
        UpdateCursorXY();
        return;
    }
    notices::messageShow(platform::MB_OK, notices::ER_M_SEARCHSTRINGNOTFOUND, "", notices::ER_T_INFORMATION);
    LastFoundLine = -1;
}

// A search from the dialog begins at the first line (-1 + 1 = 0), whereas calling Weitersuchen
// directly goes on after the last hit.
void TEditor::FindDialog1Find()
{
    LastFoundLine = -1;
    Weitersuchen();
}

std::string TEditor::StatusText() const
{
    // The values fill StatusInfo by position, so their order must follow its fields; swapped
    // column and line would still compile.
    return pages::statusLineText(interfaceLanguage(), {xEditor->CursorXPos(), xEditor->CursorYPos(), xEditor->InsertMode,
                                                       xEditor->Modified, Worktime});
}

void TEditor::UpdateCursorXY()
{
    // The status line belongs to the active page: a page saved or changed in the background
    // leaves it alone.
    if (owner_.ActiveEditor != this)
        return;
    owner_.Host().ShowStatusText(StatusText());
}

void TEditor::ShowLine(int32_t line)
{
    if (line < 0)
        return;
    xEditor->SetScrollVPos(line);
    xEditor->SetCursorYPos(line);
    xEditor->SetCursorXPos(0);
}

void TEditor::Timer1Timer()
{
    ++Worktime;
    // One tick is a second, so the working time reaches the status line every fifth one.
    if (++StatusTicks >= 5) {
        // While a close waits for the designer the page is still the active one, so closing_ is
        // what keeps it from writing its status then.
        if (owner_.Tabs->currentWidget() == this && !closing_)
            UpdateCursorXY();
        StatusTicks = 0;
    }
}

// ---- Marks -----------------------------------------------------------------------------------

void TEditor::ShowCompileError(int32_t expandedLine)
{
    // In this page the caret goes to the error or to the include line that leads to it; the mark
    // is added only in an included page.
    xEditor->GotoLine(MapLine(expandedLine, 1));
    const auto [page, line] = LocateExpandedLine(expandedLine);
    if (page != this) {
        page->xEditor->AddMark(TxEditor::ErrorMark, line);
        page->xEditor->GotoLine(line);
    }
}

void TEditor::ToggleBreakpoint(int32_t kind, int32_t expandedLine)
{
    // A line inside an include has no line of its own here, so the mark lands on the include line.
    xEditor->ToggleMark(kind, MapLine(expandedLine, 1));
}

void TEditor::AddMarkAt(int32_t kind, int32_t expandedLine)
{
    xEditor->AddMark(kind, MapLine(expandedLine, 1));
}

int32_t TEditor::MarkCount(int32_t kind) const
{
    return xEditor->MarkCount(kind);
}

int32_t TEditor::MarkLine(int32_t kind, int32_t n)
{
    // Answers in expanded lines, the same counting that ToggleBreakpoint and AddMarkAt take.
    return MapLine(xEditor->GetMark(kind, n), 0);
}

void TEditor::ClearMarks(int32_t kind)
{
    xEditor->ClearMarks(kind);
}

// Error marks concern only the display, so breakpoints alone are passed on.
void TEditor::xEditorMarkSet(int32_t kind, int32_t line, const std::string& fileName)
{
    if (kind == TxEditor::BreakpointMark)
        ForwardMarkSet(line, fileName);
}

void TEditor::xEditorMarkCleared(int32_t kind, int32_t line, const std::string& fileName)
{
    if (kind == TxEditor::BreakpointMark)
        ForwardMarkCleared(line, fileName);
}

void TEditor::ForwardMarkSet(int32_t line, const std::string& fileName)
{
    // Translated at the moment the mark is set; text edited later can shift the expanded number.
    owner_.Breakpoints().MarkSet(MapLine(line, 0), fileName);
}

void TEditor::ForwardMarkCleared(int32_t line, const std::string& fileName)
{
    owner_.Breakpoints().MarkCleared(MapLine(line, 0), fileName);
}

// ---- Visual form and closing -------------------------------------------------------------------

std::string TEditor::FormName() const
{
    return toolbox::getFilenameBody(Filename);
}

void TEditor::OpenVisualForm()
{
    owner_.VisualForms().OpenForm(FormName());
    // From here on SetFilename renames the form and CloseAndFree closes it.
    HasVisualForm = true;
    owner_.Host().ChooseMenu();
}

// Frees nothing itself: CloseEditor still needs the page afterwards to take it off the list and
// the tabs. The marks go while the receiver is attached, so that their clearing is reported.
void TEditor::CloseAndFree()
{
    // A debug run must forget the breakpoints of a page that goes.
    xEditor->ClearMarks(TxEditor::BreakpointMark);
    if (HasVisualForm)
        owner_.VisualForms().CloseForm(FormName());
}

// ---- Activation and focus ----------------------------------------------------------------------

void TEditor::FormActivate()
{
    // Pages made active one after another in a series: the last one takes the focus at its end.
    if (!owner_.InPageSeries())
        SetxFocus();
    xEditor->Filename = Filename;
    // Has an effect only because the window sets ActiveEditor before it calls FormActivate.
    UpdateCursorXY();
}

void TEditor::SetxFocus()
{
    // isHidden asks about the control itself; isVisible would also be false when merely a parent
    // is not shown.
    if (EditorView->isHidden())
        EditorView->show();
    EditorView->setFocus();
}
