#pragma once
// The compile road. An editor page, or every Java source of the open project when the page
// belongs to it, is preprocessed into a copy of the same name in the temporary directory T and
// compiled with javac through the build batch and the redirector, one source at a time. In a
// project every source is preprocessed before the first javac runs, the main source first (its
// defines hold for the others), so that sources may use each other in any order; then the other
// sources are compiled in the project's compile order, the main source last. The progress
// window shows the run and breaks it off; javac's messages go to the output pane; its error
// lines become error marks in the pages whose copies they name (on the include line for lines
// of an included page), and the page of the first one comes to the front; a clicked output line
// shows its source line, inside included pages too.
//
// A page counts as compiled only for the preprocessed text and the javac arguments it was
// compiled with, so a changed included page, a define from another source or changed options
// compile it again.
#include "workbench/Build/CompileBatch.h"
#include "workbench/Build/CompilerRun.h"
#include "workbench/Build/TPreProcessor.h"
#include "workbench/Core/CompileController.h"
#include "workbench/Core/CompileLink.h"
#include "platform/OpenedFiles.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace workbench {
struct FolderOfWrite;
}

class TEditor;
class TTabform;

namespace build {

class TCompileinfo;

class CompileRoad : public CompileLink {
public:
    CompileRoad(TTabform& pages, TCompileinfo& progress, TPreProcessor& preprocessor);

    // The project controller, which the program makes right after the pages window; null once
    // it is gone. Nothing compiles or runs without it.
    void SetController(CompileController* controller) { controller_ = controller; }
    CompileController& Controller() const override;
    // Sets (true) and clears (false) the main window's busy flag around each javac run.
    void SetBusyFlag(std::function<void(bool)> setBusy) { setBusy_ = std::move(setBusy); }
    // The redirector program; DATA/redirector of the program tree unless set.
    void SetRedirector(std::string path) { redirector_ = std::move(path); }

    // Compiles the page, or the project when the page belongs to the open project. keepInfo:
    // the progress window stays, with "OK", when the command ends; otherwise it is hidden.
    // True when every step succeeded.
    bool Compile(TEditor* page, bool keepInfo) override;
    // Writes the JNI header of the page's compiled class into the source's directory.
    void CreateHeader(TEditor* page);
    // A line of the output pane was clicked (line from 0).
    void OutputMouseUp(int32_t line);
    // Saves every HTML page, in page order, into T; the file name of the last one, empty when
    // there is none.
    std::string CopyHtmlPages() override;

    // A compile or header run is waiting for javac.
    bool Compiling() const { return compiling_; }
    // While compiling: brings the progress window to the front and answers true. Compile, run,
    // header and project commands, and closing the main window, ask this first.
    bool RefuseWhileCompiling() override;
    // The page was compiled without error for the text it was last preprocessed into.
    bool IsCompiled(const TEditor& page) const override;
    bool Defined(const std::string& name) const override;

    TPreProcessor& PreProcessor() { return preprocessor_; }

private:
    // Values kept per page for as long as the page lives.
    class PageStamps {
    public:
        void Set(const TEditor* page, size_t stamp);
        std::optional<size_t> Get(const TEditor* page) const;

    private:
        std::vector<std::pair<QPointer<TEditor>, size_t>> entries_;
    };

    bool CompileProject(const TProjectdata& project);
    // The progress window's project line: the project's name for a page of the open project,
    // else the page's own file name (never a project compiled before).
    void ShowProjectOf(const TEditor& page);
    // Shows the step (0 preprocessing, 1 compiling) and the page in the progress window; false,
    // as a break, when the page was closed meanwhile.
    bool BeginStep(const QPointer<TEditor>& page, int32_t mode);
    bool Preprocess(QPointer<TEditor> page);
    // Compiles the page's copy. sources: the pages whose copies javac may report errors in
    // (those of the project, the page among them); they get the error marks.
    bool Javac(QPointer<TEditor> page, const std::vector<QPointer<TEditor>>& sources);
    // Marks every error line that names one of the sources' copies in its page; the page of the
    // first such line, null when there is none.
    TEditor* MarkErrors(const std::vector<QPointer<TEditor>>& sources);
    // The kit's javac and the temporary directory are there, and no folder of the class path is
    // refused (each failure in its box).
    bool ToolsAndFoldersUsable() const;
    CompileBatch BatchFor(const TEditor& page, const std::string& headerDirectory = {}) const;
    // Runs the written batch and shows its result in the output pane and the progress window;
    // closing the page meanwhile breaks the run off.
    CompilerRunResult RunBatch(QPointer<TEditor> page);
    void ShowInPane(const std::string& text);
    bool Alive(const QPointer<TEditor>& page) const;
    // Puts a header javac made into the source's folder; false when a question said No.
    bool WriteHeader(const workbench::FolderOfWrite& folder, const std::string& target, const std::string& bytes);

    TTabform& pages_;
    TCompileinfo& progress_;
    TPreProcessor& preprocessor_;
    CompileController* controller_ = nullptr;
    std::function<void(bool)> setBusy_;
    std::string redirector_;
    bool compiling_ = false;
    PageStamps preprocessed_;
    PageStamps compiledWith_;
    platform::OpenedFiles headersWritten_;
};

} // namespace build
