#pragma once
// A registry that only records what it was asked to register.
#include "editor/filetypes/FileTypeRegistry.h"

namespace filetypes {

class RecordingFileTypes : public FileTypeRegistry {
public:
    void registerTypes(const std::vector<FileTypeAssociation>& associations) override;

    const std::vector<FileTypeAssociation>& registered() const { return registered_; }

private:
    std::vector<FileTypeAssociation> registered_;
};

} // namespace filetypes
