// The workbench program: MERIDOLE [file.java | file://file.java | project.qnp | wizard.wiz]
#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/qt/QtMessageBoxes.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QApplication>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MERIDOLE"));
    platform::installQtPlatform();
    platform::keepRunningPastFileSizeLimit();
    try {
        platform::exportTempDirectory();
        // Children (the add-on, the launcher) work in the same settings and data folders.
        platform::exportUserFolders();
        // Only the first argument counts.
        workbench::WorkbenchProgram program(argc > 1 ? argv[1] : "");
        return program.run();
    } catch (const std::exception& failure) {
        platform::showMessageBox(nullptr, failure.what(), "MERIDOLE", platform::MB_OK);
        return 1;
    }
}
