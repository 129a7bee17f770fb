#pragma once
// Where the system's file types are registered with the desktop, so opening a Java source,
// a project or a wizard file starts the workbench and opening a class starts the launcher.
#include <string>
#include <vector>

namespace filetypes {

struct FileTypeAssociation {
    std::string extension;       // ".java"
    std::string typeName;        // "JAVA Source-file"
    std::string mimeType;        // "text/x-java"
    bool ownMimeType = false;    // a type of this system, not one the desktop already knows
    std::string applicationName; // shown in the desktop's "open with" lists
    std::string iconPath;        // the program whose icon the type shows
    std::string program;         // opens a file of this type: program + the file's path

    bool operator==(const FileTypeAssociation&) const = default;
};

class FileTypeRegistry {
public:
    virtual ~FileTypeRegistry() = default;
    // Registers the types, in order. A write that fails beeps and the next one follows.
    virtual void registerTypes(const std::vector<FileTypeAssociation>& associations) = 0;
    // Takes back the registration of types the user switched off: what this system wrote for
    // them goes, what the user chose stays. A write that fails beeps and the next one follows.
    virtual void withdrawTypes(const std::vector<FileTypeAssociation>& associations) = 0;
};

// The registry the program uses: the installed one, else the current user's desktop entries.
FileTypeRegistry& fileTypeRegistry();

// Installs a registry (not owned); null restores the desktop one.
void setFileTypeRegistry(FileTypeRegistry* registry);

// Installs a registry for the lifetime of this object (tests).
class ScopedFileTypeRegistry {
public:
    explicit ScopedFileTypeRegistry(FileTypeRegistry& registry);
    ~ScopedFileTypeRegistry();
    ScopedFileTypeRegistry(const ScopedFileTypeRegistry&) = delete;
    ScopedFileTypeRegistry& operator=(const ScopedFileTypeRegistry&) = delete;

private:
    FileTypeRegistry* previous_;
};

} // namespace filetypes
