/*
 * Builds a complete workbench program for each test and takes it down again. The constructor needs
 * the application first, then forms, settings, language, menu and palette. The recorded browser
 * starts are read back from a file.
 */
#include "ProgramFixture.h"

#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "workbench/Main/MainWindowConcerns.h"

#include <sstream>

namespace workbench::testing {

std::vector<std::string> RecordingProgram::read() const
{
    std::vector<std::string> result;
    const auto bytes = platform::readFileBytes(record_);
    // No record file means no start so far; the empty list keeps lines() waiting.
    if (!bytes)
        return result;
    std::istringstream in(*bytes);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

ProgramFixture::ProgramFixture()
{
    testing_support::application();
    program = std::make_unique<WorkbenchProgram>("");
    program->initSharedUnits();
    program->createSettingsObjects();
    for (const std::string& className : StartupSequence::formCreationOrder())
        program->createForm(className);
    // The start-up body stays out: it would search the disks for the kit.
    form().StartupDone = true;
    program->initNotices();
    program->readSettings();
    // Follows readSettings, which fills Vars and could otherwise replace the recording browser's
    // path.
    Vars->Dirs.NETSCAPE_PATH = browser.path();
    concerns().SetDesignerLink(&designer);
    program->updateLanguage();
    program->chooseMenu();
    program->buildPalettes();
}

ProgramFixture::~ProgramFixture()
{
    concerns().SetDesignerLink(nullptr);
    program.reset();
    // Objects queued with deleteLater go now, while the fixture's scratch directories still exist,
    // not during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramFixture::useLanguage(int language)
{
    Init::SetLanguage(language);
    program->updateLanguage();
}

TEditor* ProgramFixture::openPage(const std::string& file)
{
    program->programCommands().DateiOeffnen(file, true);
    // Gives whichever page is active after the command.
    return pages().ActiveEditor;
}

} // namespace workbench::testing
