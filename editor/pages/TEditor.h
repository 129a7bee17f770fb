#pragma once
// One page of the editor pages window: an open file in an editor control, with what belongs to
// the file rather than to the control: its name and project membership, saving with a backup,
// the text search, the status line with the page's working time, the expansion of "#include"
// lines into the text the compiler reads with the translation of line numbers between the two,
// the breakpoints passed on to the project controller, and the file's visual form.
//
// Lines of the control count from 0; lines of the expanded text count from 1.
#include "editor/control/TCallback.h"
#include "editor/control/TxEditor.h"
#include "editor/pages/IncludeExpansion.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QTimer;
class TFindDialog;
class TTabform;

class TEditor : public QWidget, public pages::IncludingPage, public TxMarkReceiver, public TxMarkForwarder {
    Q_OBJECT
public:
    enum FileKinds : int32_t { JavaSource = 0, HtmlPage = 1, InsertionFile = 2 };

    // Made by the pages window (TTabform::NewEditor) inside its page control.
    TEditor(TTabform& owner, const std::string& fileName);
    ~TEditor() override;

    // The page's find dialog, made when it is first wanted (a page that is never searched has
    // none).
    TFindDialog& FindDialog1();
    QTimer* Timer1;
    TxEditor* xEditor;
    QWidget* EditorView;        // the widget that is xEditor on screen

    std::vector<std::u32string> ExpandedSource;
    bool HasVisualForm = false;
    std::string Filename;
    int32_t FileKind = JavaSource;   // set by the project controller
    int32_t LastFoundLine = 0;       // the next search starts on the line after it
    bool Projectfile = false;
    int32_t StatusTicks = 0;
    bool ExpansionValid = false;
    int32_t Worktime = 0;            // seconds the page has been open
    int32_t Ident = -1;              // the page's number in the pages window
    bool Named = false;              // the page has a file name of its own: saving needs no name

    TTabform& Owner() const { return owner_; }

    void SetFilename(const std::string& fileName);
    // The page's name was chosen with this folder held open (a dialog's answer): the name's first
    // write goes there, asked about where the path no longer leads there by the user's own links.
    void HoldFolder(platform::Folder folder);
    void SetProjectfile(bool projectFile);

    // Loads the file into the control (line ends and encoding remembered for saving).
    void LoadFile(const std::string& fileName);
    // Who is there to answer a save's questions: the user, or nobody (auto-save), in which case
    // a save that would need an answer writes nothing.
    enum class Asking { User, Nobody };
    // Saves the control's lines under Filename; with backup copies switched on, the file's old
    // text is first copied to "<file name>.BAK". When the name leads elsewhere than to the file
    // the page read or last wrote, another program changed that file since, the backup's name is
    // held by something the save leaves alone or the backup cannot be written, a file of the
    // user's stands under a name the page never read, or the name was never written and its path
    // no longer leads to its folder by the user's own links, the user is asked first; false when
    // the answer was No (nothing written). Throws platform::FileError.
    bool SaveFile(Asking asking = Asking::User);
    // The questions of a save, put to the user in message boxes that name the file and what its
    // name leads to now, or to nobody.
    static platform::WriteQuestions SaveQuestions(Asking asking);
    // A first write of the name that the user agreed to put where its folder really lies (the
    // path no longer leads there by the user's own links) gives the page that place's name.
    bool SaveAs(const std::string& fileName, bool makeBackup, Asking asking = Asking::User);
    // The same with the questions given; a name the page never read goes into the folder held
    // open by the caller.
    bool SaveAs(const std::string& fileName, bool makeBackup, const platform::WriteQuestions& questions,
                const platform::Folder& folder);
    // Writes the text as a save would into a copy of the workbench's own (the compiler's and the
    // kept pages'): the page's file and its name stay as they are.
    void SaveCopy(const std::string& fileName);

    // The expanded text, built anew when asked (Rebuild; it then counts as not valid, so the next
    // request builds again), when not valid, or when a page's text changed since.
    std::vector<std::u32string>& GetExpandedSource(bool rebuild);
    // Writes the expanded text (UTF-8, LF) as it stands, as the compiler's copy.
    void SaveExpandedSource(const std::string& fileName);
    int32_t ExpandedLineCount();
    // Mode 0: control line -> expanded line (from 1). Mode 1: expanded line -> control line, with
    // Name and Start set for an include line (the expanded lines before it).
    int32_t MapLine(int32_t line, int32_t mode, int32_t& start, std::string& name);
    int32_t MapLine(int32_t line, int32_t mode);

    // Searches on from the line after the last hit with the find dialog's text.
    void Weitersuchen();
    void FindDialog1Find();
    void UpdateCursorXY();
    std::string StatusText() const;
    void ShowLine(int32_t line);
    void ShowCompileError(int32_t expandedLine);
    void ToggleBreakpoint(int32_t kind, int32_t expandedLine);
    void AddMarkAt(int32_t kind, int32_t expandedLine);
    int32_t MarkCount(int32_t kind) const;
    int32_t MarkLine(int32_t kind, int32_t n);
    void ClearMarks(int32_t kind);

    // Opens the page's visual form, named after the file's base name; it follows the page when
    // the page takes another name (SetFilename).
    void OpenVisualForm();
    // Closes the visual form opened from this page and reports its breakpoints as cleared; the
    // pages window then frees the page.
    void CloseAndFree();
    bool Closing() const { return closing_; }

    // The page became the shown one (WM_ACTIVATE).
    void FormActivate();
    void SetxFocus();
    void Timer1Timer();

    // ---- IncludingPage ---------------------------------------------------------------------
    const SharedLines& SourceLines() const override;
    void RewriteLine(int32_t line, const std::u32string& text) override;
    IncludingPage* IncludedPage(const std::string& includeName) override;

    // ---- The control's marks ---------------------------------------------------------------
    void xEditorMarkSet(int32_t kind, int32_t line, const std::string& fileName) override;
    void xEditorMarkCleared(int32_t kind, int32_t line, const std::string& fileName) override;
    void ForwardMarkSet(int32_t line, const std::string& fileName) override;
    void ForwardMarkCleared(int32_t line, const std::string& fileName) override;

private:
    friend class TTabform;
    void FormCreate();
    // The page and the control line that an expanded line lies on, through nested includes.
    std::pair<TEditor*, int32_t> LocateExpandedLine(int32_t expandedLine);
    std::string FormName() const;

    TTabform& owner_;
    TFindDialog* findDialog_ = nullptr;
    std::vector<std::u32string> expandedFrom_; // the fresh expansion ExpandedSource was built from
    bool closing_ = false;
};
