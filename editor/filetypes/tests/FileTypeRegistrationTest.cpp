/*
 * Exercises registration in three ways: a recording registry shows which rows the options produce,
 * Exec values are decoded back to the path they came from, and the desktop registry writes real
 * files into scratch directories. ScratchDesktop points XDG_DATA_HOME and XDG_CONFIG_HOME at those
 * directories; the default registry reads both variables on each call, so the two-argument
 * registerFileTypes lands there. BeepCounter makes failures visible that are reported by a beep
 * alone. The tests change the environment, the beep handler and signal state of the whole process,
 * so they must not run side by side in one process.
 */
#include "editor/filetypes/FileTypeRegistration.h"
#include "editor/filetypes/FreedesktopFileTypes.h"
#include "editor/filetypes/RecordingFileTypes.h"

#include "platform/Beep.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace filetypes;
using testing_support::ScratchDir;
using testing_support::ScratchEnvironment;

namespace {

std::vector<std::string> extensionsOf(const std::vector<FileTypeAssociation>& rows)
{
    std::vector<std::string> extensions;
    for (const auto& row : rows)
        extensions.push_back(row.extension);
    return extensions;
}

// Reads an Exec value back the way a desktop reads it: string escapes first, then the
// quoting of one argument, then "%%".
std::string decodeExecArgument(std::string_view stored)
{
    // The passes undo the writer in reverse: desktopExecArgument ran first, so it is undone last.
    // The path a$b is stored as "a\\$b" with its quotes; the first pass yields "a\$b" and the
    // second a$b.
    std::string value;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size()) {
            // Taking both characters at once keeps a doubled backslash followed by n from being
            // read as a line break.
            const char next = stored[++i];
            value += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            value += stored[i];
        }
    }
    std::string argument;
    const bool quoted = value.starts_with('"');
    for (size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
        if (quoted && value[i] == '"')
            break;
        // Both pair branches step over two characters. The first keeps the one after the
        // backslash, the second keeps a single percent sign, so 100%% reads back as 100%.
        if (quoted && value[i] == '\\' && i + 1 < value.size())
            argument += value[++i];
        else if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%')
            argument += value[i++];
        else
            argument += value[i];
    }
    return argument;
}

// The handler captures this object, so the destructor has to take it out before the object is
// gone. It sets an empty handler and does not bring back an earlier one, so counters cannot be
// nested.
struct BeepCounter {
    int beeps = 0;
    BeepCounter() { platform::setBeepHandler([this] { ++beeps; }); }
    ~BeepCounter() { platform::setBeepHandler({}); }
};

class ScratchDesktop {
public:
    // Directories with a blank and a quote in their names, as the registration must cope with.
    ScratchDesktop()
        : dataHome(root.file("data home's")), configHome(root.file("config \"home\""))
    {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    // The body runs before root is destroyed, so the variables stop naming these directories
    // first.
    ~ScratchDesktop()
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    // Must stay the first member: members are initialised in declaration order, and both paths are
    // built from it.
    ScratchDir root;
    std::string dataHome;
    std::string configHome;
};

} // namespace

TEST(FileTypeRegistration, RowsFollowTheThreeOptionsAndWizIsAlwaysRegistered)
{
    ScratchEnvironment environment;
    const std::string program = "/opt/meridole/meridole";
    // Each bit of the mask is one option, so the loop covers all eight combinations. Mask 5, for
    // example, sets bits 0 and 2 and must give .java, .class and .wiz.
    for (int mask = 0; mask < 8; ++mask) {
        const AssociationChoices choices{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        std::vector<std::string> expected;
        if (choices.associateJava) expected.push_back(".java");
        if (choices.associateQnp) expected.push_back(".qnp");
        if (choices.associateClass) expected.push_back(".class");
        expected.push_back(".wiz");

        // A new recorder for each mask, because it appends and would otherwise still hold the rows
        // of earlier rounds.
        RecordingFileTypes recording;
        registerFileTypes(choices, program, recording);
        EXPECT_EQ(extensionsOf(recording.registered()), expected) << "options " << mask;

        platform::IniFile winIni(platform::configFile("win.ini"));
        // The same two keys are expected for every mask, including 0: they are written whether or
        // not .java and .qnp are associated.
        EXPECT_EQ(winIni.readSectionValues("Extensions"),
                  (std::vector<std::string>{"JAVA=/opt/meridole/meridole ^.JAVA", "QNP=/opt/meridole/meridole ^.QNP"}));
    }

    const std::vector<FileTypeAssociation> all = fileTypeAssociations({true, true, true}, program);
    const std::vector<FileTypeAssociation> expected = {
        {".java", "JAVA Source-file", "text/x-java", false, "MERIDOLE", program, program},
        {".qnp", "MERIDOLE! Project-file", "application/x-meridole-project", true, "MERIDOLE", program, program},
        {".class", "JAVA Class-file", "application/x-java", false, "MERIDOLE launcher", "/opt/meridole/launcher",
         "/opt/meridole/launcher"},
        {".wiz", "MERIDOLE! Wizard-file", "application/x-meridole-wizard", true, "MERIDOLE", program, program},
    };
    // Compares every field and the order of the rows, since the equality of a row is the defaulted
    // memberwise one.
    EXPECT_EQ(all, expected);
}

TEST(FileTypeRegistration, ExecArgumentsAreQuotedSoTheDesktopReadsThePathBack)
{
    // Without a reserved character the argument stays bare; quotes are added only where they are
    // needed.
    EXPECT_EQ(desktopExecArgument("/usr/bin/meridole"), "/usr/bin/meridole");
    // The blanks and the apostrophe force quoting, but the apostrophe itself is not escaped. Each
    // inner quote first becomes \" as an argument, and then its backslash is doubled by the string
    // escape, which gives \\".
    EXPECT_EQ(desktopStringValue(desktopExecArgument("/opt/my dir/it's \"q\"/meridole")),
              "\"/opt/my dir/it's \\\\\"q\\\\\"/meridole\"");
    // Each path carries a different special character. The percent sign alone does not force
    // quoting: /opt/100%/meridole is stored unquoted as /opt/100%%/meridole.
    for (const std::string path : {"/opt/a b/meridole", "/opt/it's/meridole", "/opt/\"x\"/meridole",
                                   "/opt/back\\slash/meridole", "/opt/$HOME/meridole", "/opt/`id`/meridole",
                                   "/opt/100%/meridole", "/opt/tab\there/meridole", "/opt/line\nbreak/meridole"}) {
        const std::string stored = desktopStringValue(desktopExecArgument(path));
        // A raw line break would end the Exec line early and leave the rest of the path as a line
        // of its own in the entry.
        EXPECT_EQ(stored.find('\n'), std::string::npos) << path;
        EXPECT_EQ(decodeExecArgument(stored), path) << stored;
    }
}

TEST(FileTypeRegistration, DesktopFilesAreWrittenForTheCurrentUser)
{
    ScratchEnvironment environment;
    ScratchDesktop desktop;
    const std::string program = desktop.root.file("my tools/it's \"q\"/meridole");
    std::filesystem::create_directories(desktop.configHome);
    const std::string mimeApps = platform::joinPath(desktop.configHome, "mimeapps.list");
    {
        platform::IniFile list(mimeApps);
        // Java sources start with another application offered but no default, so the workbench has
        // to be appended and may become the default. The text/html key belongs to no registered
        // type and must survive untouched.
        list.writeString("Added Associations", "text/x-java", "gedit.desktop;");
        list.writeString("Default Applications", "text/html", "firefox.desktop;");
    }

    BeepCounter counter;
    registerFileTypes({true, true, true}, program);
    EXPECT_EQ(counter.beeps, 0);

    const std::string applications = platform::joinPath(desktop.dataHome, "applications");
    const std::string entry = *platform::readFileBytes(platform::joinPath(applications, "meridole-java.desktop"));
    // The closing quote stands before %f because only the program path is quoted; the field code
    // has to stay outside for the desktop to replace it with the file.
    EXPECT_NE(entry.find("Exec=\"" + desktop.root.path() + "/my tools/it's \\\\\"q\\\\\"/meridole\" %f\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("MimeType=text/x-java;\n"), std::string::npos);
    const std::string classEntry = *platform::readFileBytes(platform::joinPath(applications, "meridole-class.desktop"));
    EXPECT_NE(classEntry.find("/it's \\\\\"q\\\\\"/launcher\" %f\n"), std::string::npos) << classEntry;

    const std::string package = platform::joinPath(desktop.dataHome, "mime/packages/meridole.xml");
    const std::string packageText = *platform::readFileBytes(package);
    EXPECT_NE(packageText.find("<glob pattern=\"*.qnp\"/>"), std::string::npos);
    EXPECT_NE(packageText.find("<comment>MERIDOLE! Wizard-file</comment>"), std::string::npos);
    // The tool is optional: registerTypes skips it when it is not on PATH, so its output can be
    // expected only where it is installed.
    if (!platform::findOnPath("update-mime-database").empty()) {
        EXPECT_TRUE(platform::fileExists(platform::joinPath(desktop.dataHome, "mime/application/x-meridole-project.xml")));
    }

    platform::IniFile list(mimeApps);
    // An added association is no choice of a default. chosenDefault looks at Default Applications
    // alone, finds nothing for this type, and the workbench takes the place.
    EXPECT_EQ(list.readString("Default Applications", "text/x-java", ""), "meridole-java.desktop;");
    EXPECT_EQ(list.readString("Default Applications", "application/x-meridole-wizard", ""), "meridole-wiz.desktop;");
    EXPECT_EQ(list.readString("Default Applications", "application/x-java", ""), "meridole-class.desktop;");
    EXPECT_EQ(list.readString("Default Applications", "text/html", ""), "firefox.desktop;");
    EXPECT_EQ(list.readString("Added Associations", "text/x-java", ""), "gedit.desktop;meridole-java.desktop;");

    // A second start with the same program rewrites nothing.
    struct stat before {}, after {};
    stat(package.c_str(), &before);
    registerFileTypes({true, true, true}, program);
    stat(package.c_str(), &after);
    // The content would be equal either way, so the inode is compared: it tells a file left alone
    // from one replaced by a new file.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(platform::IniFile(mimeApps).readString("Added Associations", "text/x-java", ""),
              "gedit.desktop;meridole-java.desktop;");

    // Started from another directory, the entries name the program and the launcher there.
    const std::string moved = desktop.root.file("moved/meridole");
    // Entry names derive from the extension and not from the path, so the move overwrites the same
    // files instead of adding a second set, and the ids in mimeapps.list stay valid.
    registerFileTypes({true, true, true}, moved);
    const std::string movedEntry = *platform::readFileBytes(platform::joinPath(applications, "meridole-java.desktop"));
    EXPECT_NE(movedEntry.find("Exec=" + desktopStringValue(desktopExecArgument(moved)) + " %f\n"), std::string::npos) << movedEntry;
    const std::string movedClass = *platform::readFileBytes(platform::joinPath(applications, "meridole-class.desktop"));
    EXPECT_NE(movedClass.find("Exec=" + desktopStringValue(desktopExecArgument(desktop.root.file("moved/launcher"))) + " %f\n"), std::string::npos) << movedClass;
    EXPECT_EQ(platform::IniFile(platform::configFile("win.ini")).readString("Extensions", "QNP", ""), moved + " ^.QNP");
    EXPECT_EQ(platform::IniFile(mimeApps).readString("Added Associations", "text/x-java", ""),
              "gedit.desktop;meridole-java.desktop;");
}

// The workbench is offered for its types, but a default the user chose (in any of the user's
// lists) stays, and so does a removal of the workbench from a type's applications.
TEST(FileTypeRegistration, TheUsersChoicesStay)
{
    ScratchEnvironment environment;
    ScratchDesktop desktop;
    // Makes registerTypes look at ubuntu-mimeapps.list and gnome-mimeapps.list, names in lower
    // case, ahead of the general list.
    setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    std::filesystem::create_directories(desktop.configHome);
    std::filesystem::create_directories(platform::joinPath(desktop.dataHome, "applications"));
    const std::string mimeApps = platform::joinPath(desktop.configHome, "mimeapps.list");
    {
        platform::IniFile list(mimeApps);
        // Each type gets a different kind of user choice: .java a default in the main list, .qnp a
        // removal, .class a default in the list of one desktop, and .wiz a default in the data
        // directory's list. The last has no trailing semicolon, which the item parsing accepts as
        // well.
        list.writeString("Default Applications", "text/x-java", "org.gnome.gedit.desktop;");
        list.writeString("Added Associations", "text/x-java", "org.gnome.gedit.desktop;");
        list.writeString("Removed Associations", "application/x-meridole-project", "meridole-qnp.desktop;");
        platform::IniFile(platform::joinPath(desktop.configHome, "gnome-mimeapps.list"))
            .writeString("Default Applications", "application/x-java", "jd-gui.desktop;");
        platform::IniFile(platform::joinPath(desktop.dataHome, "applications/mimeapps.list"))
            .writeString("Default Applications", "application/x-meridole-wizard", "mywizard.desktop");
    }

    // The second round shows that what the first one wrote is not taken for a reason to change
    // anything further.
    for (int start = 0; start < 2; ++start) {
        registerFileTypes({true, true, true}, "/opt/meridole/meridole");
        platform::IniFile list(mimeApps);
        EXPECT_EQ(list.readString("Default Applications", "text/x-java", ""), "org.gnome.gedit.desktop;");
        EXPECT_EQ(list.readString("Added Associations", "text/x-java", ""), "org.gnome.gedit.desktop;meridole-java.desktop;");
        // The default found in gnome-mimeapps.list keeps this key from being written here, yet the
        // workbench is still offered under Added Associations.
        EXPECT_FALSE(list.valueExists("Default Applications", "application/x-java"));
        EXPECT_EQ(list.readString("Added Associations", "application/x-java", ""), "meridole-class.desktop;");
        EXPECT_FALSE(list.valueExists("Default Applications", "application/x-meridole-wizard"));
        // A removal ends the work on the type before either section is touched, so neither key may
        // appear.
        EXPECT_FALSE(list.valueExists("Default Applications", "application/x-meridole-project"));
        EXPECT_FALSE(list.valueExists("Added Associations", "application/x-meridole-project"));
        EXPECT_EQ(list.readString("Removed Associations", "application/x-meridole-project", ""), "meridole-qnp.desktop;");
    }
    unsetenv("XDG_CURRENT_DESKTOP");
}

// Switching a type off takes back what the workbench wrote for it at earlier starts.
TEST(FileTypeRegistration, TypesSwitchedOffAreWithdrawn)
{
    ScratchEnvironment environment;
    ScratchDesktop desktop;
    const std::string program = "/opt/meridole/meridole";
    registerFileTypes({true, true, true}, program);
    const std::string javaEntry = platform::joinPath(desktop.dataHome, "applications/meridole-java.desktop");
    const std::string mimeApps = platform::joinPath(desktop.configHome, "mimeapps.list");
    // Without this the later check that the entry is gone would also pass if it had never been
    // written.
    ASSERT_TRUE(platform::fileExists(javaEntry));
    ASSERT_EQ(platform::IniFile(mimeApps).readString("Default Applications", "text/x-java", ""), "meridole-java.desktop;");
    // The user adds an editor of their own for class files meanwhile.
    platform::IniFile(mimeApps).writeString("Added Associations", "application/x-java",
                                            "meridole-class.desktop;jd-gui.desktop;");

    RecordingFileTypes recording;
    // Goes to the recorder, so the desktop files are still in place for the real withdrawal two
    // lines further on.
    registerFileTypes({false, true, false}, program, recording);
    EXPECT_EQ(extensionsOf(recording.withdrawn()), (std::vector<std::string>{".java", ".class"}));
    registerFileTypes({false, true, false}, program);
    EXPECT_FALSE(platform::fileExists(javaEntry));
    EXPECT_FALSE(platform::fileExists(platform::joinPath(desktop.dataHome, "applications/meridole-class.desktop")));
    EXPECT_TRUE(platform::fileExists(platform::joinPath(desktop.dataHome, "applications/meridole-qnp.desktop")));
    platform::IniFile list(mimeApps);
    // The workbench was the only item in these lists. Erasing it leaves an empty list, and an
    // empty list deletes the key instead of storing an empty value.
    EXPECT_FALSE(list.valueExists("Default Applications", "text/x-java"));
    EXPECT_FALSE(list.valueExists("Added Associations", "text/x-java"));
    EXPECT_FALSE(list.valueExists("Default Applications", "application/x-java"));
    // Only the workbench's own id is erased from the list, so the user's editor keeps its place.
    EXPECT_EQ(list.readString("Added Associations", "application/x-java", ""), "jd-gui.desktop;");
    EXPECT_EQ(list.readString("Default Applications", "application/x-meridole-project", ""), "meridole-qnp.desktop;");
    // withdrawTypes does not touch the package. The glob disappears because registerTypes rebuilds
    // the whole file from the chosen rows, here .qnp and .wiz.
    const std::string package = *platform::readFileBytes(platform::joinPath(desktop.dataHome, "mime/packages/meridole.xml"));
    EXPECT_EQ(package.find("*.java"), std::string::npos);

    // Switched on again, the workbench becomes the default where the user has chosen none.
    registerFileTypes({true, true, true}, program);
    // Works because withdrawal adds nothing to Removed Associations; an id listed there would make
    // registerTypes skip the type.
    EXPECT_EQ(platform::IniFile(mimeApps).readString("Default Applications", "text/x-java", ""), "meridole-java.desktop;");
}

TEST(FileTypeRegistration, FailedDesktopWritesBeepAndAFailedWinIniWriteThrows)
{
    ScratchEnvironment environment;
    ScratchDesktop desktop;
    // A plain file in place of the data directory means that neither applications nor
    // mime/packages can be created below it.
    desktop.root.write("data home's", "a file where the data directory should be");

    BeepCounter counter;
    EXPECT_NO_THROW(registerFileTypes({false, false, false}, "/opt/meridole/meridole"));
    // The folder check beeps once for applications and once for mime/packages, and nothing is
    // attempted inside either.
    EXPECT_GE(counter.beeps, 2); // the desktop entry and the package
    // The configuration directory is checked separately, so the associations are still written
    // although the entry could not be.
    EXPECT_EQ(platform::IniFile(platform::joinPath(desktop.configHome, "mimeapps.list"))
                  .readString("Default Applications", "application/x-meridole-wizard", ""),
              "meridole-wiz.desktop;");

    const std::string winIni = platform::configFile("win.ini");
    chmod(winIni.c_str(), 0444);
    RecordingFileTypes recording;
    try {
        registerFileTypes({true, false, false}, "/elsewhere/meridole", recording);
        FAIL() << "no error";
    } catch (const platform::IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + winIni);
    }
    // The rows for .java and .wiz arrived although the call threw, because the registry is served
    // before win.ini is written.
    EXPECT_EQ(recording.registered().size(), 2u);
}

// The desktop tools start as every child of the workbench does: a workbench that ignores SIGXFSZ
// (to report a write past the file size limit) and has a signal blocked starts them with the
// default handling and nothing blocked. Stand-ins on PATH show their own masks.
TEST(FileTypeRegistration, DesktopToolsStartWithTheDefaultSignalHandling)
{
    ScratchEnvironment environment;
    ScratchDesktop desktop;
    ScratchDir tools;
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
        // The script's cat reads its own status. Ignored signals and the signal mask pass through
        // fork and exec, so it shows what the tool was started with.
        const std::string path = tools.write(tool, "#!/bin/sh\ncat /proc/self/status >'" + tools.file(tool) + ".status'\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous);
    sigset_t blocked, before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before);

    // The data directory is new, so both the package and the entries change, and each of the two
    // tools is run.
    registerFileTypes({true, true, true}, "/opt/meridole/meridole");

    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    // Signals and PATH are put back before the checks, since a failing ASSERT leaves the test at
    // once.
    setenv("PATH", path.c_str(), 1);
    // A mask of /proc/<pid>/status: one bit per signal.
    const auto signalIn = [](const std::string& status, const char* field, int signal) {
        // The line break and colon tie the match to a whole field name at the start of a line, and
        // the 2 skips both of them. Signal n is bit n - 1: with SIGUSR1 as 10, the hexadecimal
        // mask 200 shifted right by 9 leaves 1.
        const size_t at = status.find(std::string("\n") + field + ":");
        return at != std::string::npos && (std::stoull(status.substr(at + std::strlen(field) + 2), nullptr, 16) >> (signal - 1) & 1);
    };
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
        SCOPED_TRACE(tool);
        const std::string status = tools.read(std::string(tool) + ".status");
        // signalIn answers false for a missing field too, so an empty status would satisfy the
        // checks below; this makes sure that there is something to read.
        ASSERT_NE(status.find("\nSigIgn:"), std::string::npos) << status;
        EXPECT_FALSE(signalIn(status, "SigIgn", SIGXFSZ));
        EXPECT_FALSE(signalIn(status, "SigBlk", SIGUSR1));
    }
}
