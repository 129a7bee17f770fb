#pragma once
// Searches directory trees breadth-first for a file by its exact name. Holds no toolkit code:
// the caller sees each directory before it is examined and may cancel there.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace pickers {

class FileSearch {
public:
    // Called before a directory is examined (and now and then inside a very large one);
    // returning false cancels the search.
    using Progress = std::function<bool(const std::string& directory)>;

    // The roots are searched one after the other, in this order. With owners, only a file
    // owned by one of these users is taken (others of that name are passed by); without, any.
    explicit FileSearch(std::vector<std::string> roots, std::vector<uid_t> owners = {});

    // Full path of the first regular file named fileName (exact letter case), breadth-first
    // within each root, subdirectories in name order. Empty when there is none, when the
    // search was cancelled, or when fileName is not a plain file name.
    // Never follows a link to a directory, never enters a directory twice (bind mounts), and
    // never enters /proc, /sys, /dev or another kernel file system.
    std::string find(const std::string& fileName, const Progress& progress = {});

    bool wasCancelled() const { return cancelled_; }
    const std::vector<std::string>& roots() const { return roots_; }

    // A name without '/' and other than "", "." and "..".
    static bool isPlainFileName(std::string_view name);

private:
    bool takes(uid_t owner) const;

    std::vector<std::string> roots_;
    std::vector<uid_t> owners_;
    bool cancelled_ = false;
};

// The roots to search: MERIDOLE_SEARCH_ROOTS (':'-separated) when set, otherwise "/" only.
std::vector<std::string> defaultSearchRoots();

// Where documentation is looked for: the user's home and the system's documentation
// directories; MERIDOLE_SEARCH_ROOTS replaces them when set.
std::vector<std::string> documentationSearchRoots();

} // namespace pickers
