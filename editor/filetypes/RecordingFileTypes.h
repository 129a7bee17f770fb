#pragma once
// A registry that only records what it was asked to register and to withdraw.
#include "editor/filetypes/FileTypeRegistry.h"

namespace filetypes {

class RecordingFileTypes : public FileTypeRegistry {
public:
    void registerTypes(const std::vector<FileTypeAssociation>& associations) override;
    void withdrawTypes(const std::vector<FileTypeAssociation>& associations) override;

    const std::vector<FileTypeAssociation>& registered() const { return registered_; }
    const std::vector<FileTypeAssociation>& withdrawn() const { return withdrawn_; }

private:
    std::vector<FileTypeAssociation> registered_;
    std::vector<FileTypeAssociation> withdrawn_;
};

} // namespace filetypes
