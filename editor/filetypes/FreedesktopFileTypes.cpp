#include "editor/filetypes/FreedesktopFileTypes.h"

#include "platform/Beep.h"
#include "platform/FileIO.h"
#include "platform/FolderCheck.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace filetypes {

namespace {

std::string environmentOr(const char* name, std::string_view fallbackUnderHome)
{
    if (const char* value = std::getenv(name); value && *value)
        return value;
    const char* home = std::getenv("HOME");
    return platform::joinPath(home && *home ? home : "/tmp", fallbackUnderHome);
}

std::string xmlEscaped(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Writes the file when its content differs; true when it was written. A failure beeps.
bool writeWhenChanged(const std::string& path, const std::string& content)
{
    if (platform::readFileBytes(path) == content)
        return false;
    try {
        std::error_code ignored;
        std::filesystem::create_directories(platform::parentDirectory(path), ignored);
        platform::writeFileAtomically(path, content);
        return true;
    } catch (const platform::FileError&) {
        platform::beep();
        return false;
    }
}

// Runs a desktop tool when it is installed, waits for it and ignores its outcome: the caches
// it refreshes are rebuilt by the desktop itself sooner or later. It starts as every child does,
// with the default handling of the signals the workbench ignores and no signal blocked.
void runDesktopTool(std::string_view tool, const std::string& directory)
{
    platform::ProcessStart how;
    how.program = platform::findOnPath(tool);
    if (how.program.empty())
        return;
    how.arguments = {directory};
    how.standardOutput = how.standardError = "/dev/null";
    try {
        platform::Process::start(how).wait();
    } catch (const platform::ProcessError&) {
    }
}

// The items of a list ("a;b;"), empty items left out.
std::vector<std::string> listItems(std::string_view list, char separator = ';')
{
    std::vector<std::string> items;
    while (!list.empty()) {
        const size_t end = list.find(separator);
        const std::string_view item = list.substr(0, end);
        if (!item.empty())
            items.emplace_back(item);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return items;
}

std::string joinedList(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items)
        list.append(item).append(";");
    return list;
}

bool listHolds(std::string_view list, const std::string& item)
{
    const std::vector<std::string> items = listItems(list);
    return std::find(items.begin(), items.end(), item) != items.end();
}

constexpr std::string_view kDefaults = "Default Applications";
constexpr std::string_view kAdded = "Added Associations";
constexpr std::string_view kRemoved = "Removed Associations";

// Writes the key; an empty list deletes it. Nothing is written when nothing changes.
void writeMimeAppsKey(platform::IniFile& list, std::string_view section, std::string_view key, const std::string& value)
{
    const bool exists = list.valueExists(section, key);
    if (value.empty() ? !exists : exists && list.readString(section, key, {}) == value)
        return;
    try {
        if (value.empty())
            list.deleteKey(section, key);
        else
            list.writeString(section, key, value);
    } catch (const platform::IniWriteError&) {
        platform::beep();
    }
}

// The user's own lists of preferred applications, the desktop's own first (the order in which
// the desktop reads them).
std::vector<std::string> userMimeAppsLists(const std::string& configHome, const std::string& dataHome)
{
    std::vector<std::string> lists;
    const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
    for (std::string desktop : listItems(desktops ? desktops : "", ':')) {
        std::transform(desktop.begin(), desktop.end(), desktop.begin(), [](unsigned char c) { return std::tolower(c); });
        lists.push_back(platform::joinPath(configHome, desktop + "-mimeapps.list"));
    }
    lists.push_back(platform::joinPath(configHome, "mimeapps.list"));
    lists.push_back(platform::joinPath(dataHome, "applications", "mimeapps.list"));
    return lists;
}

// The default application the user chose for the type in any of the lists; empty when none.
std::string chosenDefault(const std::vector<std::string>& lists, const std::string& mimeType)
{
    for (const std::string& path : lists) {
        if (!platform::fileExists(path))
            continue;
        const std::string value = platform::IniFile(path).readString(kDefaults, mimeType, {});
        if (!listItems(value).empty())
            return value;
    }
    return {};
}

// Whether the folder may take the entries: the user's own, closed to the writes of others, made
// when missing. A folder another user may change could hold links that take a write to the
// user's own files, so nothing is written there; the failure beeps.
bool ownFolder(const std::string& folder)
{
    if (!platform::checkFolder(folder, {.create = true, .mayBeLink = true}))
        return true;
    platform::beep();
    return false;
}

} // namespace

FreedesktopFileTypes::FreedesktopFileTypes(std::string dataHome, std::string configHome)
    : dataHome_(std::move(dataHome)), configHome_(std::move(configHome))
{
}

std::string FreedesktopFileTypes::dataHome() const
{
    return dataHome_.empty() ? environmentOr("XDG_DATA_HOME", ".local/share") : dataHome_;
}

std::string FreedesktopFileTypes::configHome() const
{
    return configHome_.empty() ? environmentOr("XDG_CONFIG_HOME", ".config") : configHome_;
}

std::string FreedesktopFileTypes::desktopFileId(const FileTypeAssociation& association)
{
    std::string_view extension = association.extension;
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    return "meridole-" + std::string(extension) + ".desktop";
}

std::string FreedesktopFileTypes::desktopEntryText(const FileTypeAssociation& association)
{
    // The program is no image, so the entry names no icon of its own.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + desktopStringValue(association.applicationName) + "\n"
           "Comment=" + desktopStringValue(association.typeName) + "\n"
           "Exec=" + desktopStringValue(desktopExecArgument(association.program) + " %f") + "\n"
           "MimeType=" + association.mimeType + ";\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

std::string FreedesktopFileTypes::mimePackageText(const std::vector<FileTypeAssociation>& associations)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileTypeAssociation& association : associations) {
        text += "  <mime-type type=\"" + xmlEscaped(association.mimeType) + "\">\n";
        // A type the desktop already knows keeps its own description.
        if (association.ownMimeType)
            text += "    <comment>" + xmlEscaped(association.typeName) + "</comment>\n";
        text += "    <glob pattern=\"*" + xmlEscaped(association.extension) + "\"/>\n";
        text += "  </mime-type>\n";
    }
    text += "</mime-info>\n";
    return text;
}

void FreedesktopFileTypes::registerTypes(const std::vector<FileTypeAssociation>& associations)
{
    const std::string data = dataHome();
    const std::string applications = platform::joinPath(data, "applications");
    const std::string mime = platform::joinPath(data, "mime");
    bool entriesChanged = false;
    if (ownFolder(applications)) {
        for (const FileTypeAssociation& association : associations)
            entriesChanged |= writeWhenChanged(platform::joinPath(applications, desktopFileId(association)),
                                               desktopEntryText(association));
    }
    if (ownFolder(platform::joinPath(mime, "packages")) &&
        writeWhenChanged(platform::joinPath(mime, "packages", "meridole.xml"), mimePackageText(associations)))
        runDesktopTool("update-mime-database", mime);
    if (entriesChanged)
        runDesktopTool("update-desktop-database", applications);

    const std::string config = configHome();
    if (!ownFolder(config))
        return;
    const std::vector<std::string> userLists = userMimeAppsLists(config, data);
    platform::IniFile mimeApps(platform::joinPath(config, "mimeapps.list"));
    for (const FileTypeAssociation& association : associations) {
        const std::string id = desktopFileId(association);
        const std::string& type = association.mimeType;
        // The user took the workbench off the list for this type: it stays off.
        if (listHolds(mimeApps.readString(kRemoved, type, {}), id))
            continue;
        // Offered among the applications for the type; the default only where the user chose none.
        std::vector<std::string> added = listItems(mimeApps.readString(kAdded, type, {}));
        if (std::find(added.begin(), added.end(), id) == added.end())
            added.push_back(id);
        writeMimeAppsKey(mimeApps, kAdded, type, joinedList(added));
        const std::string chosen = chosenDefault(userLists, type);
        if (chosen.empty() || chosen == id + ";")
            writeMimeAppsKey(mimeApps, kDefaults, type, id + ";");
    }
}

void FreedesktopFileTypes::withdrawTypes(const std::vector<FileTypeAssociation>& associations)
{
    const std::string applications = platform::joinPath(dataHome(), "applications");
    bool entriesChanged = false;
    for (const FileTypeAssociation& association : associations) {
        const std::string entry = platform::joinPath(applications, desktopFileId(association));
        if (platform::fileExists(entry)) {
            if (::unlink(entry.c_str()) == 0)
                entriesChanged = true;
            else
                platform::beep();
        }
    }
    if (entriesChanged)
        runDesktopTool("update-desktop-database", applications);

    const std::string listPath = platform::joinPath(configHome(), "mimeapps.list");
    if (!platform::fileExists(listPath) || !ownFolder(configHome()))
        return;
    platform::IniFile mimeApps(listPath);
    for (const FileTypeAssociation& association : associations) {
        const std::string id = desktopFileId(association);
        for (const std::string_view section : {kDefaults, kAdded}) {
            if (!mimeApps.valueExists(section, association.mimeType))
                continue;
            std::vector<std::string> items = listItems(mimeApps.readString(section, association.mimeType, {}));
            std::erase(items, id);
            writeMimeAppsKey(mimeApps, section, association.mimeType, joinedList(items));
        }
    }
}

std::string desktopExecArgument(std::string_view argument)
{
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string result;
    const bool quoted = argument.empty() || argument.find_first_of(reserved) != std::string_view::npos;
    if (quoted)
        result += '"';
    for (char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\'))
            result += '\\';
        result += c;
        if (c == '%')
            result += '%';
    }
    if (quoted)
        result += '"';
    return result;
}

std::string desktopStringValue(std::string_view value)
{
    std::string result;
    for (char c : value) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        default: result += c;
        }
    }
    return result;
}

} // namespace filetypes
