#include "workbench/Build/CompileRoad.h"

#include "workbench/Build/JavacOutput.h"
#include "workbench/Build/TCompileinfo.h"
#include "workbench/Core/ClassFiles.h"
#include "workbench/Core/ClassPath.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/Folder.h"
#include "platform/FolderPlace.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/UserFiles.h"
#include "workbench/Build/PrivateFolder.h"
#include "toolbox/Toolbox.h"
#include "workbench/Core/BusyScope.h"
#include "workbench/Core/ClassFolders.h"
#include "workbench/Core/FolderToWriteIn.h"

#include <QEventLoop>
#include <QTimer>

#include <stdexcept>
#include <sys/stat.h>

namespace build {

using workbench::BusyScope;

namespace {

TDirectories dirs()
{
    return Vars ? Vars->Dirs : TDirectories();
}

void showError(std::string_view message)
{
    notices::messageShow(platform::MB_OK, message, "", notices::ER_T_ERROR);
}

// Lets events run for at most the given time, sleeping while there are none.
void pumpEvents(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// Two names of one file: the same directory (links resolved) and the same name.
bool sameFile(const std::string& a, const std::string& b)
{
    const std::string directoryA = platform::canonicalPath(platform::parentDirectory(a));
    return !directoryA.empty() && directoryA == platform::canonicalPath(platform::parentDirectory(b)) &&
           platform::fileNameOf(a) == platform::fileNameOf(b);
}

// The page's preprocessed copy in T, which javac compiles and names in its messages.
std::string copyPath(const TEditor& page)
{
    return platform::joinPath(dirs().TEMP_PATH, toolbox::getFilenameBody(page.Filename) + ".java");
}

std::string utf8Lines(const std::vector<std::u32string>& lines)
{
    std::string text;
    for (const std::u32string& line : lines)
        text += platform::toUtf8(line) + "\n";
    return text;
}

// The page's expanded text as the preprocessor sees it: rebuilt, changed in place.
class PageSource : public PreprocessedSource {
public:
    explicit PageSource(TEditor& page) : page_(page) {}
    std::string FileName() const override { return page_.Filename; }
    std::vector<std::u32string>& ExpandedLines() override { return page_.GetExpandedSource(true); }
    int32_t MapLine(int32_t expandedLine, int32_t& start, std::string& name) override
    {
        return page_.MapLine(expandedLine, 1, start, name);
    }

private:
    TEditor& page_;
};

// Clears a flag when the scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

// ---- Stamps ----------------------------------------------------------------------------------

void CompileRoad::PageStamps::Set(const TEditor* page, size_t stamp)
{
    std::erase_if(entries_, [&](const auto& entry) { return entry.first.isNull() || entry.first == page; });
    entries_.emplace_back(const_cast<TEditor*>(page), stamp);
}

std::optional<size_t> CompileRoad::PageStamps::Get(const TEditor* page) const
{
    for (const auto& [entry, stamp] : entries_)
        if (entry && entry == page)
            return stamp;
    return std::nullopt;
}

// ---- The road --------------------------------------------------------------------------------

CompileRoad::CompileRoad(TTabform& pages, TCompileinfo& progress, TPreProcessor& preprocessor)
    : pages_(pages), progress_(progress), preprocessor_(preprocessor), redirector_(platform::programPath("DATA/redirector"))
{
}

CompileController& CompileRoad::Controller() const
{
    if (!controller_)
        throw std::logic_error("the compile road has no project controller");
    return *controller_;
}

bool CompileRoad::Alive(const QPointer<TEditor>& page) const
{
    return page && !page->Closing();
}

bool CompileRoad::RefuseWhileCompiling()
{
    if (!compiling_)
        return false;
    progress_.BringToFront();
    return true;
}

bool CompileRoad::IsCompiled(const TEditor& page) const
{
    const std::optional<size_t> compiled = compiledWith_.Get(&page);
    return page.xEditor->Compiled && compiled && compiled == preprocessed_.Get(&page);
}

bool CompileRoad::Defined(const std::string& name) const
{
    return preprocessor_.AllDefined({"#ifdef", name});
}

bool CompileRoad::ToolsAndFoldersUsable() const
{
    if (!platform::fileExists(platform::joinPath(dirs().JAVAC_PATH, "bin", "javac"))) {
        showError(notices::ER_M_JAVACNOTFOUND);
        return false;
    }
    if (!platform::directoryExists(dirs().TEMP_PATH)) {
        showError(notices::ER_M_TEMPDIRNOTFOUND);
        return false;
    }
    // javac writes into the output folder by name and loads the class path's classes: nothing
    // goes on while another user can write there.
    return workbench::ClassFoldersAccepted(dirs());
}

CompileBatch CompileRoad::BatchFor(const TEditor& page, const std::string& headerDirectory) const
{
    CompileBatch batch;
    batch.KitDirectory = dirs().JAVAC_PATH;
    batch.TempDirectory = dirs().TEMP_PATH;
    batch.SourceName = toolbox::getFilenameBody(page.Filename) + ".java";
    batch.Options = Controller().CompilerOptions();
    batch.Classpath = GetClasspath(dirs(), batch.Options, platform::programDirectory());
    batch.OutputDirectory = dirs().OUT_PATH;
    batch.HeaderDirectory = headerDirectory;
    return batch;
}

bool CompileRoad::Compile(TEditor* target, bool keepInfo)
{
    if (!target || RefuseWhileCompiling() || !Controller().IsFullyOpened())
        return false;
    QPointer<TEditor> page(target);
    // The defines of one command hold for all its sources.
    preprocessor_.Clear();
    if (!ToolsAndFoldersUsable())
        return false;

    FlagScope compiling(compiling_);
    const TProjectdata project = Controller().Project();
    bool ok = false;
    try {
        if (project.Open && page->Projectfile) {
            ok = CompileProject(project);
        } else {
            progress_.Start();
            ShowProjectOf(*page);
            ok = Preprocess(page);
            if (ok && Alive(page) && !IsCompiled(*page))
                ok = Javac(page, {page});
        }
    } catch (...) {
        progress_.Finish();
        throw;
    }
    if (keepInfo)
        progress_.Finish();
    else
        progress_.HideInfo();
    return ok && !progress_.UserBreak;
}

bool CompileRoad::CompileProject(const TProjectdata& project)
{
    const std::string htmlName = CopyHtmlPages();
    // The output folder was made when it was looked at, before the project's page goes there.
    if (!htmlName.empty())
        if (TEditor* html = Controller().FindEditor(platform::joinPath(project.Location, htmlName)))
            html->SaveCopy(platform::joinPath(dirs().OUT_PATH, toolbox::extractFileName(html->Filename)));

    progress_.Start();
    progress_.SetProject(project.Name);
    QPointer<TEditor> mainPage = Controller().MainEditor();
    if (!mainPage)
        mainPage = Controller().OpenMainSource();
    // The controller has said why.
    if (!mainPage)
        return false;

    // Every source is preprocessed before javac first runs: a source may use any other one (also
    // in a circle), and javac finds the others only as their copies in T.
    std::vector<QPointer<TEditor>> sources = {mainPage};
    bool ok = Preprocess(mainPage);
    for (const std::string& key : Controller().ProjectFiles()) {
        if (progress_.UserBreak || !ok)
            return false;
        QPointer<TEditor> source = Controller().FindEditor(platform::joinPath(project.Location, key));
        if (!Alive(source) || source == mainPage || source->FileKind != TEditor::JavaSource)
            continue;
        ok = Preprocess(source);
        sources.push_back(source);
    }
    // The other sources in their order, then the main source.
    for (auto source = sources.begin() + 1; source != sources.end(); ++source) {
        if (progress_.UserBreak || !ok)
            return false;
        if (Alive(*source) && !IsCompiled(**source))
            ok = Javac(*source, sources);
    }
    if (progress_.UserBreak || !ok)
        return false;
    // The main page closed meanwhile: the project cannot be compiled as a whole.
    if (!Alive(mainPage)) {
        progress_.BreakOff();
        return false;
    }
    return IsCompiled(*mainPage) || Javac(mainPage, sources);
}

void CompileRoad::ShowProjectOf(const TEditor& page)
{
    const TProjectdata project = Controller().Project();
    progress_.SetProject(project.Open && page.Projectfile ? project.Name : toolbox::extractFileName(page.Filename));
}

bool CompileRoad::BeginStep(const QPointer<TEditor>& page, int32_t mode)
{
    progress_.SetMode(mode);
    if (!Alive(page)) {
        progress_.BreakOff();
        return false;
    }
    progress_.SetFile(page->Filename);
    progress_.SetSize(page->ExpandedLineCount());
    progress_.SetErrors(0);
    return true;
}

bool CompileRoad::Preprocess(QPointer<TEditor> page)
{
    if (!BeginStep(page, 0))
        return false;
    const CompileBatch batch = BatchFor(*page);
    // A page saved as the copy itself would be overwritten by its preprocessed text.
    if (page->Named && sameFile(page->Filename, batch.CopyPath())) {
        showError(notices::ER_M_FINTEMPDIR);
        return false;
    }
    PageSource source(*page);
    const bool ok = preprocessor_.Execute(source);
    progress_.SetErrors(preprocessor_.ErrorCount());
    if (!ok)
        return false;
    page->SaveExpandedSource(batch.CopyPath());
    std::string stamp = utf8Lines(page->ExpandedSource);
    for (const std::string& argument : JavacArguments(batch))
        stamp += '\0' + argument;
    preprocessed_.Set(page, std::hash<std::string>{}(stamp));
    return true;
}

bool CompileRoad::Javac(QPointer<TEditor> page, const std::vector<QPointer<TEditor>>& sources)
{
    // The designer's commands set and clear the busy flag themselves: they go first.
    Controller().SerializeBeans();
    BusyScope busy(setBusy_);
    // The marks show what the last javac run reported.
    for (const QPointer<TEditor>& source : sources)
        if (Alive(source))
            source->ClearMarks(TxEditor::ErrorMark);
    if (!BeginStep(page, 1))
        return false;

    const CompileBatch batch = BatchFor(*page);
    const std::string body = toolbox::getFilenameBody(page->Filename);
    const std::string tempClass = platform::joinPath(batch.TempDirectory, body + ".class");
    std::remove(tempClass.c_str());
    CompilerRun::RemoveOldResults(batch.TempDirectory);
    WriteCompileBatch(batch);

    const CompilerRunResult run = RunBatch(page);

    // A class in T (there only when T is the output directory, or javac was told so) goes on
    // to the output directory, never onto itself.
    const std::string outputClass = platform::joinPath(batch.OutputDirectory, body + ".class");
    if (platform::fileExists(tempClass) && !sameFile(tempClass, outputClass))
        if (const std::optional<std::string> bytes = platform::readFileBytes(tempClass))
            platform::writeFileAtomically(outputClass, *bytes);

    if (progress_.UserBreak || !Alive(page))
        return false;
    if (progress_.Errors > 0) {
        TEditor* first = MarkErrors(sources);
        pages_.ChooseEditorByName((first ? first : page.data())->Filename);
        return false;
    }
    if (run.outcome != CompilerRunResult::Outcome::Finished)
        return false;
    page->xEditor->Compiled = true;
    if (const std::optional<size_t> stamp = preprocessed_.Get(page))
        compiledWith_.Set(page, *stamp);
    return true;
}

TEditor* CompileRoad::MarkErrors(const std::vector<QPointer<TEditor>>& sources)
{
    std::vector<std::pair<TEditor*, std::string>> copies;
    for (const QPointer<TEditor>& source : sources)
        if (Alive(source))
            copies.emplace_back(source.data(), copyPath(*source));
    TEditor* first = nullptr;
    for (const std::u32string& text : Controller().Output().Pane().Lines) {
        const std::string line = platform::toUtf8(text);
        for (const auto& [source, copy] : copies) {
            if (const std::optional<int32_t> number = ErrorLine(line, copy)) {
                source->AddMarkAt(TxEditor::ErrorMark, *number);
                if (!first)
                    first = source;
                break;
            }
        }
    }
    return first;
}

CompilerRunResult CompileRoad::RunBatch(QPointer<TEditor> page)
{
    using Outcome = CompilerRunResult::Outcome;
    CompilerOutput& output = Controller().Output();
    output.HideOutput();
    const CompilerRunResult run = CompilerRun::Run(redirector_, dirs().TEMP_PATH, pumpEvents, [&] {
        // The page being compiled was closed: that ends the compile as a break.
        if (!Alive(page) && !progress_.UserBreak)
            progress_.BreakOff();
        return progress_.UserBreak;
    });
    progress_.BringToFront();
    switch (run.outcome) {
    case Outcome::UserBreak:
        break;
    case Outcome::Finished: {
        ShowInPane(platform::decodeText(run.output).utf8);
        const int32_t errors = ErrorCount(run.output, run.exitStatus);
        progress_.SetErrors(errors);
        if (errors > 0)
            output.ShowOutput();
        break;
    }
    default:
        ShowInPane(run.failure);
        progress_.SetErrors(1);
        output.ShowOutput();
        break;
    }
    return run;
}

void CompileRoad::ShowInPane(const std::string& text)
{
    TxEditor& pane = Controller().Output().Pane();
    pane.ClearMarks(TxEditor::ErrorMark);
    pane.Lines.clear();
    for (const std::string& line : platform::splitLines(text))
        pane.Lines.push_back(platform::toUtf32(line));
    pane.SetScrollVPos(0);
    pane.SetCursorYPos(0);
    pane.SetCursorXPos(0);
    pane.RepaintLine = -1;
    pane.Paint();
}

void CompileRoad::OutputMouseUp(int32_t line)
{
    TxEditor& pane = Controller().Output().Pane();
    pane.ClearMarks(TxEditor::ErrorMark);
    TEditor* active = pages_.ActiveEditor;
    if (line < 0 || line >= pane.LineCount() || !active)
        return;
    const std::optional<int32_t> number = ErrorLine(platform::toUtf8(pane.Lines[static_cast<size_t>(line)]), copyPath(*active));
    if (!number)
        return;
    pane.AddMark(TxEditor::ErrorMark, line);
    active->ShowCompileError(*number);
}

std::string CompileRoad::CopyHtmlPages()
{
    std::string last;
    for (int32_t i = 0; i < pages_.EditorCount(); ++i) {
        TEditor* page = pages_.GetEditorByIdent(i);
        if (!page || page->FileKind != TEditor::HtmlPage)
            continue;
        last = toolbox::extractFileName(page->Filename);
        page->SaveCopy(platform::joinPath(dirs().TEMP_PATH, last));
    }
    return last;
}

void CompileRoad::CreateHeader(TEditor* target)
{
    if (!target || RefuseWhileCompiling() || !Controller().IsFullyOpened())
        return;
    QPointer<TEditor> page(target);
    const std::string body = toolbox::getFilenameBody(page->Filename);
    const std::string sourceDirectory = platform::parentDirectory(page->Filename);
    const std::optional<std::string> copy = platform::readFileBytes(BatchFor(*page).CopyPath());
    const std::string package = copy ? JavaPackage(platform::splitLines(*copy)) : std::string();
    if (!copy || !platform::fileExists(ClassFilePath(dirs().OUT_PATH, package, body))) {
        showError(notices::ER_M_NOTCOMPILED);
        return;
    }
    if (!ToolsAndFoldersUsable())
        return;
    // The source's folder is held from here on: the header goes where the source lay when the
    // command was given, and a question names that place, whatever its path leads to later.
    platform::Folder sourceFolder = platform::Folder::open(sourceDirectory, sourceDirectory);

    // javac writes the header into a folder of the workbench's own; it reaches the source's
    // folder through the write road, so nothing standing there is written through.
    PrivateFolder headers(dirs().TEMP_PATH, "header");
    const CompileBatch batch = BatchFor(*page, headers.Path());
    FlagScope compiling(compiling_);
    const std::string headerName = HeaderFileName(package, body);
    const std::string generated = platform::joinPath(headers.Path(), headerName);
    progress_.Start();
    if (page)
        ShowProjectOf(*page);
    progress_.SetMode(1);
    progress_.SetFile(page ? page->Filename : batch.CopyPath());
    progress_.SetSize(static_cast<int32_t>(platform::splitLines(*copy).size()));
    progress_.SetErrors(0);
    CompilerRunResult run;
    {
        BusyScope busy(setBusy_);
        try {
            CompilerRun::RemoveOldResults(batch.TempDirectory);
            WriteCompileBatch(batch);
        } catch (...) {
            progress_.Finish();
            throw;
        }
        run = RunBatch(page);
    }
    progress_.Finish();
    if (run.outcome == CompilerRunResult::Outcome::UserBreak)
        return;

    const std::optional<std::string> header = platform::readFileBytes(generated);
    // Where the source's path no longer leads to its folder by the user's own links, the header
    // goes there only after a question, and the pane names where it went.
    std::optional<workbench::FolderOfWrite> headerFolder;
    if (header)
        headerFolder = workbench::FolderToWriteIn(std::move(sourceFolder), headerName);
    const std::string headerFile = headerFolder ? headerFolder->folder.pathOf(headerName) : std::string();
    const bool written = headerFolder && WriteHeader(*headerFolder, headerFile, *header);
    TxEditor& pane = Controller().Output().Pane();
    if (written) {
        pane.Lines.push_back(platform::toUtf32("Header file written: " + headerFile));
    } else {
        pane.Lines.push_back(platform::toUtf32(header || progress_.Errors > 0
                                                   ? "No header file was written."
                                                   : "No header file was written: " + body + " declares no native method."));
        Controller().Output().ShowOutput();
    }
    pane.RepaintLine = -1;
    pane.Paint();
}

bool CompileRoad::WriteHeader(const workbench::FolderOfWrite& folder, const std::string& target, const std::string& bytes)
{
    // A header written before is written over as the file it was; any other file of the user's
    // standing there only after the question that names it where it lies.
    return headersWritten_
        .save(target, bytes, false, platform::NewFileMode::UsersDefault, folder.Questions(), &folder.folder)
        .has_value();
}

} // namespace build
