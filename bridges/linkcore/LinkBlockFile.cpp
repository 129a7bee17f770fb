/*
 * Chooses and opens the file behind a link's shared block. The workbench claims the first free
 * name and exports its path in an environment variable; a peer follows that variable or falls back
 * to the plain name. The resulting object owns the block and, where asked to, deletes its files on
 * closing.
 */
#include "LinkBlockFile.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <cstdlib>
#include <unistd.h>

namespace linkcore {

namespace {

using platform::SharedBlock;
using platform::SharedBlockError;

std::string temporaryDirectory()
{
    // Translated so that callers have a single error type to handle for every failure to open a
    // block.
    try {
        return platform::tempDirectory();
    } catch (const platform::TempDirError& error) {
        throw SharedBlockError(SharedBlockError::Stage::File, error.what());
    }
}

// "pagefile.qx" -> "pagefile-<pid>.qx", "pagefile-<pid>-2.qx", ...
std::string ownName(const std::string& fileName, int attempt)
{
    // Splits at the last dot. Without one, rfind gives npos, so the stem is the whole name and the
    // extension is empty.
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    std::string name = stem + "-" + std::to_string(::getpid());
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name + extension;
}

void removeBlockFiles(const std::string& path)
{
    ::unlink(path.c_str());
    ::unlink((path + ".lock").c_str());
}

} // namespace

LinkBlockFile::LinkBlockFile(std::unique_ptr<SharedBlock> block, bool removeWhenClosed)
    : block_(std::move(block)), removeWhenClosed_(removeWhenClosed)
{
}

LinkBlockFile::~LinkBlockFile()
{
    // The path is copied first because it is asked of the block, which is closed before its files
    // are removed.
    const std::string path = block_->path();
    block_.reset();
    if (removeWhenClosed_)
        removeBlockFiles(path);
}

std::unique_ptr<LinkBlockFile> LinkBlockFile::openForWorkbench(const LinkBlockName& name)
{
    const std::string directory = temporaryDirectory();
    // Attempt 0 tries the shared plain name, 1 to 99 names with the process id. For process 42
    // that is pagefile.qx, pagefile-42.qx, pagefile-42-2.qx and so on.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string fileName = attempt == 0 ? std::string(name.fileName) : ownName(name.fileName, attempt);
        const std::string path = platform::joinPath(directory, fileName);
        auto block = std::make_unique<SharedBlock>(path, name.size);
        if (!block->claim())
            continue; // another live workbench uses it: leave it alone
        ::setenv(name.environmentVariable, path.c_str(), 1);
        // Only a name made for this process is deleted on closing; the plain file stays for the
        // next workbench.
        return std::unique_ptr<LinkBlockFile>(new LinkBlockFile(std::move(block), attempt != 0));
    }
    throw SharedBlockError(SharedBlockError::Stage::File,
                           std::string("every name for ") + name.fileName + " is in use in " + directory);
}

std::unique_ptr<LinkBlockFile> LinkBlockFile::openForPeer(const LinkBlockName& name)
{
    const char* exported = std::getenv(name.environmentVariable);
    // An empty variable counts as unset. The fallback is the name that the workbench tries first.
    const std::string path = exported && *exported ? std::string(exported)
                                                   : platform::joinPath(temporaryDirectory(), name.fileName);
    // A peer neither claims the block nor removes its files, which belong to the workbench.
    return std::unique_ptr<LinkBlockFile>(new LinkBlockFile(std::make_unique<SharedBlock>(path, name.size), false));
}

} // namespace linkcore
