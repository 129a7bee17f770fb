#pragma once
// For the benchmark programs in tools/: a scratch directory with a private configuration and
// temporary directory, offscreen Qt, and the program tree above tools/; removed when it goes.
// After the QApplication is made, UseProgramSettings makes the settings object of the program.
#include "editor/helpers/TToolPool.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace workbench::testing {

class BenchmarkScratch {
public:
    BenchmarkScratch()
    {
        namespace fs = std::filesystem;
        path_ = (fs::temp_directory_path() / "meridole-benchmark-XXXXXX").string();
        if (!mkdtemp(path_.data()))
            throw std::runtime_error("no scratch directory");
        fs::create_directories(path_ + "/config");
        fs::create_directories(path_ + "/tmp");
        fs::permissions(path_ + "/tmp", fs::perms::owner_all, fs::perm_options::replace);
        setenv("MERIDOLE_CONFIG_DIR", (path_ + "/config").c_str(), 1);
        setenv("MERIDOLE_TEMP_DIR", (path_ + "/tmp").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (!std::getenv("MERIDOLE_PROGRAM_DIR"))
            setenv("MERIDOLE_PROGRAM_DIR", fs::canonical("/proc/self/exe").parent_path().parent_path().c_str(), 1);
    }
    ~BenchmarkScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchmarkScratch(const BenchmarkScratch&) = delete;
    BenchmarkScratch& operator=(const BenchmarkScratch&) = delete;

    const std::string& path() const { return path_; }

    // The string helpers and the settings object, English, as the program makes them.
    static void UseProgramSettings()
    {
        InitGlobalToolPool();
        Vars = new TVars;
        Vars->Initialize(Init::GetDirs(), 2);
    }

private:
    std::string path_;
};

} // namespace workbench::testing
