/*
 * Turns the chosen options and the program's path into association rows, hands them to a registry
 * and then records the program in win.ini. The registry is either passed in or looked up through
 * one process-wide pointer, which the scoped guard swaps and puts back. The rows are built twice,
 * once for the choices and once with all options on, and the difference is what gets withdrawn.
 */
#include "editor/filetypes/FileTypeRegistration.h"

#include "editor/filetypes/FreedesktopFileTypes.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <algorithm>

namespace filetypes {

namespace {

// Returns a reference to the pointer itself, so callers can assign through it; null means no
// registry is installed.
FileTypeRegistry*& installedRegistry()
{
    static FileTypeRegistry* installed = nullptr;
    return installed;
}

} // namespace

FileTypeRegistry& fileTypeRegistry()
{
    if (installedRegistry())
        return *installedRegistry();
    static FreedesktopFileTypes desktop;
    return desktop;
}

void setFileTypeRegistry(FileTypeRegistry* registry)
{
    installedRegistry() = registry;
}

ScopedFileTypeRegistry::ScopedFileTypeRegistry(FileTypeRegistry& registry) : previous_(installedRegistry())
{
    installedRegistry() = &registry;
}

ScopedFileTypeRegistry::~ScopedFileTypeRegistry()
{
    // Guards must end in reverse order of creation, or an outdated pointer is put back.
    installedRegistry() = previous_;
}

std::vector<FileTypeAssociation> fileTypeAssociations(const AssociationChoices& choices, const std::string& programPath)
{
    const std::string launcher = platform::joinPath(platform::parentDirectory(programPath), "launcher");
    std::vector<FileTypeAssociation> rows;
    if (choices.associateJava)
        rows.push_back({".java", "JAVA Source-file", "text/x-java", false, "MERIDOLE", programPath, programPath});
    if (choices.associateQnp)
        rows.push_back({".qnp", "MERIDOLE! Project-file", "application/x-meridole-project", true, "MERIDOLE",
                        programPath, programPath});
    if (choices.associateClass)
        rows.push_back({".class", "JAVA Class-file", "application/x-java", false, "MERIDOLE launcher", launcher, launcher});
    rows.push_back({".wiz", "MERIDOLE! Wizard-file", "application/x-meridole-wizard", true, "MERIDOLE", programPath,
                    programPath});
    return rows;
}

void registerFileTypes(const AssociationChoices& choices, const std::string& programPath, FileTypeRegistry& registry)
{
    const std::vector<FileTypeAssociation> chosen = fileTypeAssociations(choices, programPath);
    std::vector<FileTypeAssociation> switchedOff = fileTypeAssociations({true, true, true}, programPath);
    // With only associateQnp set, .java and .class remain here; .wiz is in both lists and so is
    // never withdrawn.
    std::erase_if(switchedOff, [&](const FileTypeAssociation& row) {
        return std::find(chosen.begin(), chosen.end(), row) != chosen.end();
    });
    registry.registerTypes(chosen);
    registry.withdrawTypes(switchedOff);
    // Comes last because a failed write throws: the registry calls have been made by then.
    platform::IniFile winIni(platform::configFile("win.ini"));
    winIni.writeString("Extensions", "JAVA", programPath + " ^.JAVA");
    winIni.writeString("Extensions", "QNP", programPath + " ^.QNP");
}

void registerFileTypes(const AssociationChoices& choices, const std::string& programPath)
{
    registerFileTypes(choices, programPath, fileTypeRegistry());
}

} // namespace filetypes
