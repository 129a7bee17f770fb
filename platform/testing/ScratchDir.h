#pragma once
// A scratch directory for one test, removed afterwards. ScratchEnvironment also points the
// configuration and temporary directories at scratch directories, so tests never touch a
// user's files.
#include <string>
#include <string_view>

namespace testing_support {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const;
    // Writes a file (creating its directories) and returns its path.
    std::string write(std::string_view name, std::string_view content) const;
    std::string read(std::string_view name) const;

private:
    std::string path_;
};

// Sets MERIDOLE_CONFIG_DIR and MERIDOLE_TEMP_DIR to fresh directories for its lifetime.
class ScratchEnvironment {
public:
    ScratchEnvironment();
    ~ScratchEnvironment();

    std::string configDir() const;
    std::string tempDir() const;
    const ScratchDir& root() const { return root_; }

private:
    ScratchDir root_;
    std::string oldConfig_;
    std::string oldTemp_;
    bool hadConfig_ = false;
    bool hadTemp_ = false;
};

} // namespace testing_support
