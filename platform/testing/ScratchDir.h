#pragma once
// A scratch directory for one test, removed afterwards. ScratchEnvironment also points the
// configuration and temporary directories at scratch directories, so tests never touch a
// user's files.
#include <string>
#include <string_view>
#include <vector>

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

// Sets MERIDOLE_CONFIG_DIR, MERIDOLE_TEMP_DIR, XDG_CONFIG_HOME and XDG_DATA_HOME to fresh
// directories for its lifetime, so nothing a test runs writes into a user's own settings.
class ScratchEnvironment {
public:
    ScratchEnvironment();
    ~ScratchEnvironment();

    std::string configDir() const;
    std::string tempDir() const;
    const ScratchDir& root() const { return root_; }

private:
    ScratchDir root_;
    struct SavedVariable {
        const char* name;
        bool had = false;
        std::string value;
    };
    std::vector<SavedVariable> saved_;
};

} // namespace testing_support
