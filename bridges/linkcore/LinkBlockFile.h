#pragma once
// Where a link block lives and who owns it.
//
// The workbench owns its blocks: it takes the fixed name in the private temporary directory
// unless another live workbench holds that block, and then a name of its own. It exports the
// block's path to the Java side it starts, which opens exactly that block.
#include "platform/SharedBlock.h"

#include <cstddef>
#include <memory>
#include <string>

namespace linkcore {

struct LinkBlockName {
    const char* fileName;            // "pagefile.qx"
    const char* environmentVariable; // carries the block's path to the Java side
    std::size_t size;
};

class LinkBlockFile {
public:
    // The workbench's block, claimed for this process; its path is exported in the environment
    // for children started afterwards. Throws platform::SharedBlockError.
    static std::unique_ptr<LinkBlockFile> openForWorkbench(const LinkBlockName& name);
    // The Java side's block: the exported path, else the fixed name in the temporary directory.
    static std::unique_ptr<LinkBlockFile> openForPeer(const LinkBlockName& name);

    ~LinkBlockFile();
    LinkBlockFile(const LinkBlockFile&) = delete;
    LinkBlockFile& operator=(const LinkBlockFile&) = delete;

    platform::SharedBlock& block() { return *block_; }
    void* data() const { return block_->data(); }
    const std::string& path() const { return block_->path(); }

private:
    LinkBlockFile(std::unique_ptr<platform::SharedBlock> block, bool removeWhenClosed);

    std::unique_ptr<platform::SharedBlock> block_;
    bool removeWhenClosed_;
};

} // namespace linkcore
