#pragma once
// File types as freedesktop entries for the current user: one desktop entry per type in
// $XDG_DATA_HOME/applications, the shared-mime-info package
// $XDG_DATA_HOME/mime/packages/meridole.xml, and the associations in
// $XDG_CONFIG_HOME/mimeapps.list.
// Files are only rewritten when their content changes; the desktop's caches are refreshed then.
// Nothing is written while one of these folders is not the user's own, closed to the writes of
// others (platform::checkFolder): a link planted there would take the write elsewhere.
#include "editor/filetypes/FileTypeRegistry.h"

#include <string>
#include <string_view>

namespace filetypes {

class FreedesktopFileTypes : public FileTypeRegistry {
public:
    // The directories from XDG_DATA_HOME and XDG_CONFIG_HOME (defaults ~/.local/share, ~/.config),
    // read when registering.
    FreedesktopFileTypes() = default;
    FreedesktopFileTypes(std::string dataHome, std::string configHome);

    // The entries and the package are written; the workbench is added to the applications of
    // each type (unless the user removed it there) and made its default only where the user's
    // lists name no default of their own.
    void registerTypes(const std::vector<FileTypeAssociation>& associations) override;
    // Removes the types' desktop entries and the workbench from their defaults and added
    // associations in mimeapps.list; the user's other applications stay as they are.
    void withdrawTypes(const std::vector<FileTypeAssociation>& associations) override;

    std::string dataHome() const;
    std::string configHome() const;
    // "meridole-java.desktop" for ".java".
    static std::string desktopFileId(const FileTypeAssociation& association);

    static std::string desktopEntryText(const FileTypeAssociation& association);
    static std::string mimePackageText(const std::vector<FileTypeAssociation>& associations);

private:
    std::string dataHome_;
    std::string configHome_;
};

// One argument of a desktop entry's Exec line: quoted when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside the quotes, and '%' doubled.
std::string desktopExecArgument(std::string_view argument);

// A value as a desktop entry stores a string: '\' doubled, line breaks and tabs escaped.
std::string desktopStringValue(std::string_view value);

} // namespace filetypes
