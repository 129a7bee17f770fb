#pragma once
// The texts of pages with unsaved changes, kept when the workbench ends without asking (on a
// signal to end, or a session ending that allows no questions). Nothing is written over the
// user's files: each keeping makes a private directory <config>/recovered/<date>-<time>-<pid>
// with one file per page ("<number>-<file name>") and ORIGINALS.txt, which names the file each
// page stood for. The next start reports the directories it has not reported yet.
#include <string>
#include <vector>

class TTabform;

namespace workbench::KeptPages {

constexpr const char* kIndexFile = "ORIGINALS.txt";

// <config>/recovered.
std::string recoveryDirectory();

// The text of a page with unsaved changes, taken to be kept.
struct PageText {
    std::string keptName; // "<number>-<file name>"
    std::string file;     // the file the page stands for
    bool named = false;   // false: a new page, never saved
    std::string bytes;    // as the page would save them
};

// The texts of every modified page, taken on the window thread.
std::vector<PageText> unsavedTexts(const TTabform& tabform);

// Keeps the texts in a new directory under the recovery directory given; the directory made,
// empty when there were none. Touches nothing but its arguments and the files it writes, so
// any thread may keep texts it owns. Throws platform::FileError when a text cannot be written.
std::string keep(const std::vector<PageText>& texts, const std::string& recoveryDirectory);

// Keeps the text of every modified page; the directory made, empty when no page had changes.
// Throws platform::FileError when a text cannot be written.
std::string keep(const TTabform& tabform);

// The directories kept and not reported yet, oldest first; each is marked reported.
std::vector<std::string> takeUnreported();

// The report of kept directories in the interface language (1 German, else English).
std::string reportText(const std::vector<std::string>& directories, int language);

} // namespace workbench::KeptPages
