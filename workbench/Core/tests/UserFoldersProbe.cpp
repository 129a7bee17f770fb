// Run as another user by UserFoldersAnotherUserTest: does what the workbench does with the
// user's settings and data folders at a start and a compile, then prints where they were.
//   workbench_user_folders_probe <source.java>
// The box about refused folders goes to standard error (no presenter is installed); the kit's
// javac compiles the source into the output directory, as the compile road has it do.
#include "editor/filetypes/FileTypeRegistration.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/RefusedFolders.h"

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        platform::exportTempDirectory();
        platform::exportUserFolders();
        notices::initialize(nullptr);
        notices::update();
        workbench::ReportRefusedFolders(nullptr);

        filetypes::registerFileTypes({true, true, true}, platform::programPath("meridole"));
        TDirectories dirs = Init::GetDirs();
        dirs.JAVAC_PATH = findJavaKit();
        Init::SetDirs(dirs);
        Init::AddHistory(argv[1]);

        platform::ProcessStart javac;
        javac.program = platform::joinPath(dirs.JAVAC_PATH, "bin/javac");
        javac.arguments = {"-d", dirs.OUT_PATH, argv[1]};
        platform::Process compiler = platform::Process::start(javac);
        const auto exit = compiler.waitFor(std::chrono::seconds(120));
        std::printf("javac=%d\nsettings=%s\ndata=%s\noutput=%s\n", exit.value_or(-1),
                    platform::configDirectory().c_str(), platform::dataDirectory().c_str(), dirs.OUT_PATH.c_str());
        return 0;
    } catch (const std::exception& failure) {
        std::printf("failed: %s\n", failure.what());
        return 1;
    }
}
