#pragma once
// The project file: INI text with the sections PROJECT (the project's identity), Files (the
// files in compile order), Visualforms (which files have a visual form), COMPILEROPTIONS and one
// section per saved file (its work time). While a project is open, everything works on the
// working copy Temp.qnp in the temporary directory; saving copies the working copy over
// <Location>/<Name>.qnp, the one way the project file on disk changes.
//
// The routines hold no state: each opens the working copy anew for the one call, so every
// reader sees every write made before it. The open project's data is Vars->Project. A failed
// write raises platform::IniWriteError ("Unable to write to <file>").
#include "editor/settings/TVars.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace workbench {

class TProjectFile {
public:
    static constexpr int32_t CurrentVersion = 610;
    static constexpr int32_t OldestVersion = 500; // the version of a file that names none
    static constexpr const char* WorkingCopyName = "Temp.qnp";

    // <temporary directory>/Temp.qnp.
    static std::string WorkingCopy();

    // A fresh working copy holding only PROJECT, written from Vars->Project (Unitcount 0).
    static void CreateNew();
    // Sets name, location, type, time and version of Vars->Project, marks it open, CreateNew.
    static void NewProject(const std::string& name, const std::string& location, int32_t projectType, int32_t time,
                           int32_t version);
    // Reads PROJECT of a project file (not the working copy) into Vars->Project; the project
    // counts as open when both Name and Location are given.
    static void ReadProject(const std::string& fileName);
    // Writes PROJECT from Vars->Project into the working copy, then hands the working copy's bytes
    // to write, which puts them at <Location>/<Name>.qnp as a whole or not at all; false when it
    // declined (a question was answered No). A failed write raises IniWriteError.
    static bool WriteProject(const std::function<bool(std::string_view bytes)>& write);
    // Whether the project file <Location>/<Name>.qnp lacks what the working copy and
    // Vars->Project hold, the work time left aside (it moves on every second a project is open).
    // Writes the identity but the work time into the working copy first.
    static bool DiffersFromProjectFile();
    // Writes Location alone into the working copy (a project opened where it lies).
    static void WriteLocation(const std::string& location);

    // The files, by the file name part of the argument (after the last '/', '\' or ':') read as
    // text, as the project file's keys are (UTF-8, else Windows-1252): a file named on Windows
    // in its code page is the file of its key.
    static void AddFile(const std::string& fileName, bool visual);
    static void RemoveFile(const std::string& fileName);
    static bool ContainsFile(const std::string& fileName); // letter case ignored
    static std::vector<std::string> GetFiles();            // in file order

    // A listed file with what the project file says of it.
    struct ListedFile {
        std::string key;      // the file name as text
        std::string keyBytes; // the key as the project file spells it (on Windows: its code page)
        bool visual = false;  // IsVisualForm
        int32_t time = 0;     // ReadFileTime
    };
    // Every listed file in file order, from one reading of the working copy.
    static std::vector<ListedFile> GetListedFiles();
    // The listed files that are plain file names of the project directory (ProjectNames), in
    // file order: what may be opened, saved or compiled.
    static std::vector<std::string> GetPlainFiles();
    // Rewrites Files in the order of the list, the main source <Name>.java last unless the list
    // already holds it. Keys the list does not name keep their places and values; the listed
    // ones fill the places of the keys they replace, in list order.
    static void WriteFileOrder(const std::vector<std::string>& files);
    static bool IsVisualForm(const std::string& fileName);
    static int32_t ReadFileTime(const std::string& fileName);
    // Work time and the applet size of Vars, in the file's own section.
    static void WriteFileState(const std::string& fileName, int32_t time);

    static TCompilerOptionsRec ReadCompilerOptions();
    static void WriteCompilerOptions(const TCompilerOptionsRec& options);

    // Renames the project inside the working copy: Name and Location, the main source's keys in
    // Files and Visualforms, and every section whose name begins with "<old name>." (the main
    // form's descriptions and the per-file sections of <old name>.java and .html). The form's own
    // values take the section of the form's new name, with its Name. Each section stays once: a
    // section renamed replaces one that had its new name already.
    static void Rename(const std::string& newLocation, const std::string& newName);
};

} // namespace workbench
