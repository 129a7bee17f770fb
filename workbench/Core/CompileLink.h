#pragma once
// What the run road needs of the compile road: the project controller it serves, compiling a
// page (or the project it belongs to) before a run, whether a page is compiled, the refusal
// while javac runs, the project's HTML pages copied for an applet, and the defines of the sources
// preprocessed last. The compile road (build::CompileRoad) implements it; the program wires it.
#include <string>

class TEditor;

namespace build {

class CompileController;

class CompileLink {
public:
    virtual ~CompileLink() = default;

    virtual CompileController& Controller() const = 0;
    // Compiles the page, or the project when the page belongs to the open project; true when
    // every step succeeded.
    virtual bool Compile(TEditor* page, bool keepInfo) = 0;
    // The page was compiled without error for the text it was last preprocessed into.
    virtual bool IsCompiled(const TEditor& page) const = 0;
    // While compiling: brings the progress window to the front and answers true.
    virtual bool RefuseWhileCompiling() = 0;
    // Saves every HTML page into the temporary directory; the file name of the last one, empty
    // when there is none.
    virtual std::string CopyHtmlPages() = 0;
    // True when the sources preprocessed last define the name ("#ifdef name" holds).
    virtual bool Defined(const std::string& name) const = 0;
};

} // namespace build
