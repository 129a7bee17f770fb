#pragma once
// The texts of pages with unsaved changes, kept when the workbench ends without asking (on a
// signal to end, or a session ending that allows no questions). Nothing is written over the
// user's files: each keeping makes a private directory <config>/recovered/<date>-<time>-<pid>
// with one file per page ("<number>-<file name>") and ORIGINALS.txt, which names the file each
// page stood for. The next start reports the directories it has not reported yet.
#include "editor/control/TxEditor.h"

#include <cstdint>
#include <string>
#include <vector>

class TTabform;

namespace workbench::KeptPages {

constexpr const char* kIndexFile = "ORIGINALS.txt";

// <config>/recovered.
std::string recoveryDirectory();

// The text of a page with unsaved changes, taken to be kept.
struct PageText {
    std::string keptName; // "<number>-<file name>", shortened to a name the file system takes
    std::string file;     // the file the page stands for
    bool named = false;   // false: a new page, never saved
    TxText text;          // shares the page's lines; turned into bytes only when kept
};

// What tells a page's text from another without looking at its lines: the version of its lines
// (a load, the only change of the file's form, gives new lines too).
struct PageStamp {
    std::string keptName;
    std::string file;
    bool named = false;
    uint64_t version = 0;
    bool operator==(const PageStamp&) const = default;
};

// The texts of every modified page, taken on the window thread; they cost one pointer per chunk
// of lines each.
std::vector<PageText> unsavedTexts(const TTabform& tabform);
// The stamps of the same pages, taken without touching a line.
std::vector<PageStamp> unsavedStamps(const TTabform& tabform);

// The name a page is kept under: "<number>-<file name>", the file name cut (before its
// extension, on a character's edge) only so far as the file system's limit of a name needs.
std::string keptNameOf(int number, const std::string& fileName);

// Keeps the texts in a new directory under the recovery directory given; the directory made,
// empty when there were none. The index and the mark that has the next start report the
// directory come first, so a keeping cut short is reported too; each text is kept on its own.
// Touches nothing but its arguments and the files it writes, so any thread may keep texts it
// owns. Throws platform::FileError when the directory cannot be made, or once every text was
// tried when some could not be kept (the index then says which).
std::string keep(const std::vector<PageText>& texts, const std::string& recoveryDirectory);

// Keeps the text of every modified page; the directory made, empty when no page had changes.
// Throws platform::FileError as keep above.
std::string keep(const TTabform& tabform);

// The directories kept and not reported yet, oldest first; each is marked reported.
std::vector<std::string> takeUnreported();

// The report of kept directories in the interface language (1 German, else English).
std::string reportText(const std::vector<std::string>& directories, int language);

} // namespace workbench::KeptPages
