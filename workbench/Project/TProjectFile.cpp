/*
 * Reads and writes the working copy of the project file, and keeps its PROJECT section in step
 * with Vars->Project. CreateNew starts the copy, and the file routines change single keys and
 * sections in it. WriteProject brings the identity up to date and passes the bytes on to be saved.
 * Most changes go through TxInifile; Rename adds a pass over the plain text, because it changes
 * the names of sections. Since the copy is opened anew for each call, a routine that writes
 * several keys does so on one TxInifile of its own.
 */
#include "workbench/Project/TProjectFile.h"

#include "editor/settings/TxInifile.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"
#include "toolbox/Toolbox.h"
#include "workbench/Project/ProjectNames.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <unordered_map>

namespace workbench {

namespace {

constexpr const char* kProject = "PROJECT";
constexpr const char* kFiles = "Files";
constexpr const char* kVisualforms = "Visualforms";
constexpr const char* kCompilerOptions = "COMPILEROPTIONS";

// Gives the shared record itself and not a copy: what is assigned through it changes the open
// project for the whole program.
TProjectdata& project()
{
    return Vars->Project;
}

// The key of a file: its name read as text, as the keys are read.
std::string fileNamePart(const std::string& fileName)
{
    return platform::textOf(toolbox::extractFileName(fileName));
}

const char* boolText(bool value)
{
    return value ? "1" : "0";
}

// The section a line opens, named as the profile reader names it; none for another line.
std::optional<std::string> sectionNameOf(std::string_view line)
{
    const std::string_view text = platform::trimmed(line);
    const size_t close = text.find(']');
    // The size is tested first, so front is never called on an empty text. The first bracket that
    // closes ends the name: "[ A ] x" opens the section A, and "[]" opens one with an empty name.
    if (text.size() < 2 || text.front() != '[' || close == std::string_view::npos)
        return std::nullopt;
    return std::string(platform::trimmed(text.substr(1, close - 1)));
}

// The key of a line as the profile reader takes it; empty for a comment or another line.
std::string_view keyOf(std::string_view line)
{
    const std::string_view text = platform::trimmed(line);
    const size_t equals = text.find('=');
    // A line such as " Name = A" gives "Name". The result is a view into the line passed in and
    // must not be used after that line changes.
    if (text.empty() || text.front() == ';' || equals == std::string_view::npos)
        return {};
    return platform::trimmed(text.substr(0, equals));
}

// The lines of the file as sections: the lines before the first one, then each section's line
// with the lines up to the next.
struct SectionLines {
    std::optional<std::string> name;
    std::vector<std::string> lines;
    // Set by Rename on a section that has taken its new name, so that the removal of older
    // sections of the same name spares it.
    bool renamed = false;
};

std::vector<SectionLines> sectionsOf(const std::vector<std::string>& lines)
{
    // The list starts with one section without a name, so back() is valid from the first line on.
    // It stays without lines when the text begins with a section line.
    std::vector<SectionLines> sections(1);
    for (const std::string& line : lines) {
        if (std::optional<std::string> name = sectionNameOf(line))
            sections.push_back({std::move(name), {}});
        // The section line itself is stored as well, as the first of its section. Rename relies on
        // this to change the name there, and all sections joined in order give the text back line
        // by line.
        sections.back().lines.push_back(line);
    }
    return sections;
}

std::vector<TxInifile::KeyValue> identityPairs(bool withUnitcount)
{
    const TProjectdata& p = project();
    std::vector<TxInifile::KeyValue> pairs = {
        {"Name", p.Name}, {"Location", p.Location}, {"Applet", std::to_string(p.ProjectType)}};
    // Only a fresh copy gets the count 0. A save leaves the key out, or it would set back the
    // number that AddFile has counted up.
    if (withUnitcount)
        pairs.emplace_back("Unitcount", "0");
    pairs.insert(pairs.end(), {{"Time", std::to_string(p.Time)},
                               {"Version", std::to_string(p.Version)},
                               {"Convertfrom", std::to_string(p.Convertfrom)},
                               {"Convertto", std::to_string(p.Convertto)}});
    return pairs;
}

} // namespace

std::string TProjectFile::WorkingCopy()
{
    return platform::joinPath(Vars->Dirs.TEMP_PATH, WorkingCopyName);
}

void TProjectFile::CreateNew()
{
    std::error_code ignored;
    std::filesystem::remove(WorkingCopy(), ignored);
    // Whatever could not be deleted is replaced as a whole: the copy holds only PROJECT.
    TxInifile ini(WorkingCopy());
    for (const std::string& section : ini.readSections())
        ini.eraseSection(section);
    ini.WriteSectionPairs(kProject, identityPairs(true));
}

void TProjectFile::NewProject(const std::string& name, const std::string& location, int32_t projectType, int32_t time,
                              int32_t version)
{
    TProjectdata& p = project();
    p.Name = name;
    p.Location = location;
    p.ProjectType = projectType;
    p.Time = time;
    p.Open = true;
    p.Version = version;
    // Comes last because CreateNew takes the identity from Vars->Project, not from the arguments.
    CreateNew();
}

void TProjectFile::ReadProject(const std::string& fileName)
{
    const TxInifile ini(fileName);
    TProjectdata& p = project();
    p.Name = ini.readString(kProject, "Name", "");
    p.Location = ini.readString(kProject, "Location", "");
    // A key that is missing falls back to its default: empty text for name and location, type 1,
    // and 0 for the other numbers.
    p.ProjectType = ini.readInteger(kProject, "Applet", 1);
    p.Time = ini.readInteger(kProject, "Time", 0);
    p.Version = ini.readInteger(kProject, "Version", 0);
    p.Convertfrom = ini.readInteger(kProject, "Convertfrom", 0);
    p.Convertto = ini.readInteger(kProject, "Convertto", 0);
    // Open is only set here, never cleared: a file without a name or location leaves the flag as
    // it was before the call.
    if (!p.Name.empty() && !p.Location.empty())
        p.Open = true;
}

bool TProjectFile::WriteProject(const std::function<bool(std::string_view bytes)>& write)
{
    TxInifile(WorkingCopy()).WriteSectionPairs(kProject, identityPairs(false));
    const TProjectdata& p = project();
    // Used for the error message only; where the bytes really go is up to the write callback.
    const std::string target = platform::joinPath(p.Location, p.Name + ".qnp");
    // The project file is replaced as a whole or not at all; a failure is never a success.
    const auto bytes = platform::readFileBytes(WorkingCopy());
    // A copy that cannot be read is thrown as a FileError inside the block, so it reaches the
    // caller in the same way as a failed write: as an IniWriteError naming the project file. False
    // therefore comes only from the callback.
    try {
        if (!bytes)
            throw platform::FileError("cannot read " + WorkingCopy());
        return write(*bytes);
    } catch (const platform::FileError&) {
        throw platform::IniWriteError(target);
    }
}

bool TProjectFile::DiffersFromProjectFile()
{
    std::vector<TxInifile::KeyValue> identity = identityPairs(false);
    // The copy keeps the Time last written to it. If both files hold 100 and Vars->Project has
    // moved on to 160, the 160 is not written, and the files still compare as equal.
    std::erase_if(identity, [](const TxInifile::KeyValue& pair) { return pair.first == "Time"; });
    TxInifile(WorkingCopy()).WriteSectionPairs(kProject, identity);
    const TProjectdata& p = project();
    const auto saved = platform::readFileBytes(platform::joinPath(p.Location, p.Name + ".qnp"));
    // Compares bytes, so a difference in the order of keys counts as well. A project file that
    // cannot be read counts as different, and so does a working copy that cannot be read.
    return !saved || saved != platform::readFileBytes(WorkingCopy());
}

void TProjectFile::WriteLocation(const std::string& location)
{
    TxInifile(WorkingCopy()).WriteSectionPairs(kProject, {{"Location", location}});
}

void TProjectFile::AddFile(const std::string& fileName, bool visual)
{
    const std::string key = fileNamePart(fileName);
    TxInifile ini(WorkingCopy());
    // The key alone makes a file listed; its value carries nothing the routines here go by.
    // WriteFileOrder writes the same keys with an empty value.
    ini.WriteSectionPairs(kFiles, {{key, "1"}});
    ini.writeInteger(kProject, "Unitcount", ini.readInteger(kProject, "Unitcount", 0) + 1);
    ini.WriteSectionPairs(kVisualforms, {{key, boolText(visual)}});
}

void TProjectFile::RemoveFile(const std::string& fileName)
{
    const std::string key = fileNamePart(fileName);
    TxInifile ini(WorkingCopy());
    ini.DeleteKey(kFiles, key);
    ini.DeleteKey(kVisualforms, key);
    const std::string body = toolbox::getFilenameBody(key);
    // For "Form1.java" this is the section "Form1.Form1", the form's own values. The section
    // "Form1.java" with the work time is left in place.
    ini.eraseSection(body + "." + body);
}

bool TProjectFile::ContainsFile(const std::string& fileName)
{
    const std::string key = fileNamePart(fileName);
    for (const std::string& listed : GetFiles())
        if (platform::sameTextIgnoringCase(listed, key))
            return true;
    return false;
}

std::vector<std::string> TProjectFile::GetFiles()
{
    return TxInifile(WorkingCopy()).readSection(kFiles);
}

std::vector<TProjectFile::ListedFile> TProjectFile::GetListedFiles()
{
    const TxInifile ini(WorkingCopy());
    const std::vector<std::string> keys = ini.readSection(kFiles);
    // Both lists come from the same section in the same order, so one index finds a file's text
    // and its spelling in the file.
    const std::vector<std::string> keyBytes = ini.readSectionKeyBytes(kFiles);
    // Visualforms read once: the first key of each name counts, as a single read finds it.
    std::unordered_map<std::string, bool> visual;
    // The names are stored in lower case and looked up in lower case below, which makes the match
    // ignore the case of ASCII letters. A value that is no number counts as no form.
    for (const auto& [key, value] : ini.readSectionPairs(kVisualforms))
        visual.try_emplace(platform::asciiLower(key), platform::parseProfileInteger(value).value_or(0) != 0);
    std::vector<ListedFile> listed;
    listed.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto form = visual.find(platform::asciiLower(keys[i]));
        // A file without a section of its own, one never saved with WriteFileState, gets the time
        // 0.
        listed.push_back({keys[i], keyBytes[i], form != visual.end() && form->second,
                          ini.readInteger(keys[i], "Time", 0)});
    }
    return listed;
}

std::vector<std::string> TProjectFile::GetPlainFiles()
{
    std::vector<std::string> files = GetFiles();
    std::erase_if(files, [](const std::string& key) { return !ProjectNames::IsPlainFileName(key); });
    return files;
}

// Goes through the old section place by place. With the main source Main.java, the old keys
// A.java, Odd, Main.java, B.java and the list B.java, A.java: B.java takes the place of A.java,
// Odd stays, A.java takes the place of Main.java, and the place of B.java falls away as the list
// is used up. Main.java is then added at the end.
void TProjectFile::WriteFileOrder(const std::vector<std::string>& files)
{
    using Pairs = std::vector<TxInifile::KeyValue>;
    auto holds = [](const Pairs& pairs, const std::string& name) {
        return std::any_of(pairs.begin(), pairs.end(),
                           [&](const auto& pair) { return platform::sameTextIgnoringCase(pair.first, name); });
    };
    // A key written twice keeps its first place, as a rewritten key does.
    Pairs ordered;
    for (const std::string& file : files)
        if (!holds(ordered, file))
            ordered.emplace_back(file, "");
    const std::string mainSource = project().Name + ".java";
    TxInifile ini(WorkingCopy());
    // The keys the order leaves out (names that are no plain file names, which no list shows)
    // keep their places and values; the ordered ones take the places the others held.
    Pairs pairs;
    auto next = ordered.begin();
    for (const auto& [key, value] : ini.readSectionPairs(kFiles)) {
        // The main source is no key to keep, even when the list leaves it out: kept here, it would
        // hold its old place and not come last.
        if (!holds(ordered, key) && !platform::sameTextIgnoringCase(key, mainSource))
            pairs.emplace_back(key, value);
        else if (next != ordered.end())
            pairs.push_back(*next++);
    }
    // Names left over, when the list is longer than the places it fills, follow behind the old
    // keys.
    pairs.insert(pairs.end(), next, ordered.end());
    if (!holds(pairs, mainSource))
        pairs.emplace_back(mainSource, "");
    // Every key is checked before the section is touched, so a name that cannot be stored raises
    // the error while the old order is still whole.
    for (const auto& [key, value] : pairs)
        if (!TxInifile::IsStorableKey(key))
            throw platform::IniWriteError(ini.fileName());
    ini.replaceSection(kFiles, pairs);
}

bool TProjectFile::IsVisualForm(const std::string& fileName)
{
    return TxInifile(WorkingCopy()).readBool(kVisualforms, fileNamePart(fileName), false);
}

int32_t TProjectFile::ReadFileTime(const std::string& fileName)
{
    return TxInifile(WorkingCopy()).readInteger(fileNamePart(fileName), "Time", 0);
}

// The size is taken from Vars at the time of the call, whichever file is named, so Vars must hold
// the size meant for this file.
void TProjectFile::WriteFileState(const std::string& fileName, int32_t time)
{
    TxInifile(WorkingCopy()).WriteSectionPairs(fileNamePart(fileName), {{"Time", std::to_string(time)},
                                                                      {"Height", std::to_string(Vars->AppletHeight)},
                                                                      {"Width", std::to_string(Vars->AppletWidth)}});
}

TCompilerOptionsRec TProjectFile::ReadCompilerOptions()
{
    const TxInifile ini(WorkingCopy());
    // A record made fresh supplies the value for each key the copy lacks, so a project without
    // this section gets the usual settings.
    const TCompilerOptionsRec defaults;
    TCompilerOptionsRec options;
    options.Debug = ini.readBool(kCompilerOptions, "Debug", defaults.Debug);
    options.Debuginfo = ini.readBool(kCompilerOptions, "Debuginfo", defaults.Debuginfo);
    options.Depend = ini.readBool(kCompilerOptions, "Depend", defaults.Depend);
    options.Nowarn = ini.readBool(kCompilerOptions, "Nowarn", defaults.Nowarn);
    options.Optimize = ini.readBool(kCompilerOptions, "Optimize", defaults.Optimize);
    options.Nowrite = ini.readBool(kCompilerOptions, "Nowrite", defaults.Nowrite);
    options.Verbose = ini.readBool(kCompilerOptions, "Verbose", defaults.Verbose);
    options.Classpath = ini.readString(kCompilerOptions, "Classpath", defaults.Classpath);
    options.Deprecated = ini.readBool(kCompilerOptions, "Deprecated", defaults.Deprecated);
    return options;
}

void TProjectFile::WriteCompilerOptions(const TCompilerOptionsRec& options)
{
    // The key names must stay the same as those in ReadCompilerOptions: a name changed on one side
    // only would make that option read as its default.
    TxInifile(WorkingCopy()).WriteSectionPairs(kCompilerOptions, {{"Debug", boolText(options.Debug)},
                                                                  {"Debuginfo", boolText(options.Debuginfo)},
                                                                  {"Depend", boolText(options.Depend)},
                                                                  {"Nowarn", boolText(options.Nowarn)},
                                                                  {"Optimize", boolText(options.Optimize)},
                                                                  {"Nowrite", boolText(options.Nowrite)},
                                                                  {"Verbose", boolText(options.Verbose)},
                                                                  {"Classpath", options.Classpath},
                                                                  {"Deprecated", boolText(options.Deprecated)}});
}

// Works in two steps: first the keys through TxInifile, then the section names in the plain text.
// Vars->Project is not changed here. Its Name and Location must be set as well, or the next
// WriteProject puts the old ones back into the copy.
void TProjectFile::Rename(const std::string& newLocation, const std::string& newName)
{
    std::string oldName;
    {
        TxInifile ini(WorkingCopy());
        // Read before the next line overwrites it; everything below finds the old entries by this
        // name.
        oldName = ini.readString(kProject, "Name", "");
        ini.WriteSectionPairs(kProject, {{"Name", newName}, {"Location", newLocation}});
        // Deleting comes before writing, here and in Visualforms. When only the location changes,
        // both names are the same, and the other order would remove the main source just written.
        ini.DeleteKey(kFiles, oldName + ".java");
        ini.WriteSectionPairs(kFiles, {{newName + ".java", ""}});
        // Read before its key is deleted, so the main source keeps its form setting under the new
        // name.
        const bool visual = ini.readBool(kVisualforms, oldName + ".java", false);
        ini.DeleteKey(kVisualforms, oldName + ".java");
        ini.WriteSectionPairs(kVisualforms, {{newName + ".java", boolText(visual)}});
    }
    // The INI writes are on disk: the text pass reads them back with the rest of the file.
    const auto bytes = platform::readFileBytes(WorkingCopy());
    if (!bytes)
        throw platform::FileError("Cannot open file \"" + WorkingCopy() + "\".");
    const platform::DecodedText text = platform::decodeText(*bytes);
    std::vector<SectionLines> sections = sectionsOf(platform::splitLines(text.utf8));
    // The bracket and the dot keep other names out: renaming App touches "[App.java]" but not
    // "[Apple.java]" or "[MyApp.java]". The match is exact in letter case and needs the bracket at
    // the very start of the line.
    const std::string oldPrefix = "[" + oldName + ".";
    std::set<std::string> renamed;
    for (SectionLines& section : sections) {
        // The name is tested first because the section at the top may have no lines, and front()
        // needs one.
        if (!section.name || !section.lines.front().starts_with(oldPrefix))
            continue;
        std::string& header = section.lines.front();
        // Letter case is ignored here for the part after the dot, so "[App.app]" is also taken as
        // the form's own section.
        if (platform::sameTextIgnoringCase(*section.name, oldName + "." + oldName)) {
            // The form's own values: the form is the object named like it, Name included.
            header = "[" + newName + "." + newName + "]";
            for (std::string& line : section.lines)
                if (platform::sameTextIgnoringCase(keyOf(line), "Name"))
                    line = "Name=" + newName;
        } else {
            // Only the part before the dot changes: from App to Tool, "[App.Button1]" becomes
            // "[Tool.Button1]". Whatever followed the prefix on the line is kept.
            header = "[" + newName + "." + header.substr(oldPrefix.size());
        }
        section.name = sectionNameOf(header);
        section.renamed = true;
        // Kept in lower case, so that an older section is found below even when its name differs
        // in letter case.
        renamed.insert(platform::asciiLower(*section.name));
    }
    // Each section once: what stood under a name a section takes now (what the save wrote for
    // the main source's new name, what a file removed from the project left) gives way to it.
    std::erase_if(sections, [&](const SectionLines& section) {
        return section.name && !section.renamed && renamed.contains(platform::asciiLower(*section.name));
    });
    std::vector<std::string> lines;
    for (const SectionLines& section : sections)
        lines.insert(lines.end(), section.lines.begin(), section.lines.end());
    // The text goes back with the encoding, line ends and byte order mark found when it was read,
    // so the rename does not turn the file into another format.
    platform::writeFileAtomically(WorkingCopy(),
                                  platform::encodeText(platform::joinLines(lines, text.lineEnd), text.encoding, text.utf8Bom));
}

} // namespace workbench
