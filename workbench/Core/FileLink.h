#pragma once
// What the project controller and the project menu need of the file commands: DateiOeffnen, the
// one routine that opens a file into a new page, a new page, closing a page or every page with
// the closing question, and an opening series for the many files of a project. The file commands
// (FileCommands) implement it; the program wires it.
#include <string>

class TEditor;

namespace workbench {

class FileLink {
public:
    virtual ~FileLink() = default;

    // Opens a file into a new page, which becomes the active one (see FileCommands).
    virtual bool DateiOeffnen(const std::string& name, bool showErrors) = 0;
    virtual void FileNew() = 0;
    // Closes a page with the closing question; false when it stays.
    virtual bool ClosePage(TEditor& page) = 0;
    // Closes every page, the active one first, until one stays; false then.
    virtual bool CloseAllPages() = 0;

    // While one lives, DateiOeffnen looks at each open page's file on disk once, not at every
    // opening, to find the page of a file opened under another name: for many files opened in a
    // row (a project's), during which the pages keep their files.
    class OpeningSeries {
    public:
        explicit OpeningSeries(FileLink& files) : files_(files) { files_.BeginOpeningSeries(); }
        ~OpeningSeries() { files_.EndOpeningSeries(); }
        OpeningSeries(const OpeningSeries&) = delete;
        OpeningSeries& operator=(const OpeningSeries&) = delete;

    private:
        FileLink& files_;
    };

protected:
    virtual void BeginOpeningSeries() = 0;
    virtual void EndOpeningSeries() = 0;
};

} // namespace workbench
