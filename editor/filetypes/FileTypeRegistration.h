#pragma once
// The file types the workbench registers at every start, and the Extensions keys of win.ini.
#include "editor/filetypes/FileTypeRegistry.h"

#include <string>
#include <vector>

namespace filetypes {

// The general options that decide three of the four registrations.
struct AssociationChoices {
    bool associateJava = false;
    bool associateQnp = false;
    bool associateClass = false;
};

// The registrations, in order: .java, .qnp and .class when chosen, .wiz always. The workbench
// (programPath) opens all but .class, which the launcher beside it shows.
std::vector<FileTypeAssociation> fileTypeAssociations(const AssociationChoices& choices, const std::string& programPath);

// Registers the chosen types with the registry and withdraws the ones switched off, then
// writes the keys JAVA and QNP of section Extensions of win.ini in the configuration directory. Registry failures only beep; a failed
// win.ini write throws platform::IniWriteError ("Unable to write to <file>").
void registerFileTypes(const AssociationChoices& choices, const std::string& programPath, FileTypeRegistry& registry);
void registerFileTypes(const AssociationChoices& choices, const std::string& programPath);

} // namespace filetypes
