#pragma once
// A new folder of the workbench's own inside its private temporary directory, for one run of a
// tool that writes files by name (javac -h): nobody else can put a name there. It goes, with
// what is in it, when the object ends.
#include <string>

namespace build {

class PrivateFolder {
public:
    // "<directory>/<prefix>.XXXXXX", made 0700; throws platform::FileError when it cannot be.
    PrivateFolder(const std::string& directory, const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace build
