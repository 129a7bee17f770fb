// The project file and its working copy, the names a project accepts and the comparison with
// the temporary directory: no windows.
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Core/TempDirectory.h"
#include "workbench/Project/ProjectNames.h"
#include "workbench/Project/TProjectFile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace workbench;
namespace fs = std::filesystem;

namespace {

// Every test starts from the same state: its own temporary directory, its own scratch directory
// for project files and a freshly initialised global Vars. The TProjectFile routines take no
// project object. They work on Vars and on the one working copy, so a test sets those up, calls a
// routine and looks at both again.
class ProjectFileTest : public ::testing::Test {
protected:
    ProjectFileTest()
    {
        // Vars is a global that outlives the fixture, so each test drops the one left by the test
        // before. Deleting a null pointer does nothing, which covers the first test.
        delete Vars;
        Vars = new TVars;
        // Members are constructed before the constructor's body runs, so the scratch environment
        // is already in place when the directories are looked up here.
        Vars->Initialize(Init::GetDirs(), 2);
    }

    std::string workingCopy() const { return platform::readFileBytes(TProjectFile::WorkingCopy()).value_or("<none>"); }
    // The working copy's sections with their "key=value" lines in order; the order of the
    // sections themselves means nothing.
    std::map<std::string, std::vector<std::string>> sections() const
    {
        // Reading through IniFile yields decoded names: the byte DC in the file comes back as the
        // UTF-8 pair C3 9C. Tests that care about raw bytes, line ends or repeated sections use
        // workingCopy() instead.
        const platform::IniFile ini(TProjectFile::WorkingCopy());
        std::map<std::string, std::vector<std::string>> result;
        for (const std::string& section : ini.readSections())
            result[section] = ini.readSectionValues(section);
        return result;
    }
    void setWorkingCopy(const std::string& text) const { platform::writeFileAtomically(TProjectFile::WorkingCopy(), text); }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
};

} // namespace

TEST_F(ProjectFileTest, WorkingCopyLiesInTheTemporaryDirectory)
{
    // This holds only because the constructor initialised Vars after the environment was set up;
    // every other test relies on the same path.
    EXPECT_EQ(TProjectFile::WorkingCopy(), environment.tempDir() + "/Temp.qnp");
    EXPECT_EQ(Vars->Dirs.TEMP_PATH, environment.tempDir());
}

TEST_F(ProjectFileTest, NewProjectWritesOnlyTheIdentityInKeyOrder)
{
    // Leftovers of another project: the old unit count, the file list and the section of Old.java
    // must all be gone afterwards.
    setWorkingCopy("[PROJECT]\nName=Old\nUnitcount=7\n[Files]\nOld.java=1\n[Old.java]\nTime=5\n");
    // NewProject is not given this value as an argument, yet the text expected below contains
    // Convertfrom, so it is fixed beforehand.
    Vars->Project.Convertfrom = 0;
    TProjectFile::NewProject("Calc", files.path(), 0, 12, 610);
    EXPECT_TRUE(Vars->Project.Open);
    // The whole text is compared, so a changed key order or a surviving old section fails as well.
    // The arguments 0, 12 and 610 come back as Applet, Time and Version.
    EXPECT_EQ(workingCopy(), "[PROJECT]\nName=Calc\nLocation=" + files.path() +
                                 "\nApplet=0\nUnitcount=0\nTime=12\nVersion=610\nConvertfrom=0\nConvertto=0\n");
}

// The edge cases of the project file's routines, one row each: the working copy before, what
// runs, and the sections after.
TEST_F(ProjectFileTest, RoutinesOnTheWorkingCopy)
{
    using Sections = std::map<std::string, std::vector<std::string>>;
    // An empty "before" means that no working copy exists at all. "after" is the complete content,
    // so a section that is not named there must not exist.
    struct Case {
        const char* what;
        const char* before;
        std::function<void()> run;
        Sections after;
    };
    Vars->Project.Name = "Calc";
    // The file order rows show the rule best. From A, ../x/Util, Calc, B, sub/C and the list B, A,
    // the places of A and B are refilled in list order, the unnamed keys stay, and the main source
    // Calc.java moves behind them all: B, ../x/Util, A, sub/C, Calc. Rewritten keys lose their
    // value, unnamed ones keep it. Names compare without regard to case, so a.java after A.java is
    // dropped as a repeat. In the rename row the prefix counts up to its dot and in its exact
    // case, which leaves Calculator.Visuals and calc.Visuals alone.
    const std::vector<Case> cases = {
        {"a file already listed keeps its place and still counts",
         "[PROJECT]\nUnitcount=2\n[Files]\nApp.java=1\nTools.java=1\n",
         [] { TProjectFile::AddFile("/x/App.java", true); },
         {{"PROJECT", {"Unitcount=3"}}, {"Files", {"App.java=1", "Tools.java=1"}}, {"Visualforms", {"App.java=1"}}}},
        {"the file name part of a Windows path is the key",
         "", [] { TProjectFile::AddFile("C:\\Old\\Calc.html", false); },
         {{"PROJECT", {"Unitcount=1"}}, {"Files", {"Calc.html=1"}}, {"Visualforms", {"Calc.html=0"}}}},
        {"removing erases the form's own section and keeps the others",
         "[Files]\nApp.java=1\nB.java=1\n[Visualforms]\nApp.java=1\nB.java=0\n[App.App]\nx=1\n[App.Visuals]\ny=1\n",
         [] { TProjectFile::RemoveFile("/p/App.java"); },
         {{"Files", {"B.java=1"}}, {"Visualforms", {"B.java=0"}}, {"App.Visuals", {"y=1"}}}},
        {"the file order puts the main source last",
         "[PROJECT]\nName=Calc\n[Files]\nCalc.java=1\nA.java=1\nB.java=1\n",
         [] { TProjectFile::WriteFileOrder({"B.java", "A.java"}); },
         {{"PROJECT", {"Name=Calc"}}, {"Files", {"B.java=", "A.java=", "Calc.java="}}}},
        {"keys the list does not name keep their places and values",
         "[PROJECT]\nName=Calc\n[Files]\nA.java=1\n../x/Util.java=1\nCalc.java=1\nB.java=1\nsub/C.java=x\n",
         [] { TProjectFile::WriteFileOrder({"B.java", "A.java"}); },
         {{"PROJECT", {"Name=Calc"}}, {"Files", {"B.java=", "../x/Util.java=1", "A.java=", "sub/C.java=x", "Calc.java="}}}},
        {"a main source in the list keeps its place there, once",
         "[PROJECT]\nName=Calc\n[Files]\nA.java=1\n",
         [] { TProjectFile::WriteFileOrder({"calc.java", "A.java", "a.java"}); },
         {{"PROJECT", {"Name=Calc"}}, {"Files", {"calc.java=", "A.java="}}}},
        {"the work time and the applet size go into the file's own section",
         "", [] { TProjectFile::WriteFileState("/p/App.java", 42); },
         {{"App.java", {"Time=42", "Height=150", "Width=300"}}}},
        {"compiler options in the key order of the settings",
         "", [] { TCompilerOptionsRec options; options.Nowarn = true; options.Classpath = "/lib/a.jar";
                  // Only Nowarn and Classpath are set here; the other expected values are the
                  // defaults of a fresh record, Debuginfo=1 among them.
                  TProjectFile::WriteCompilerOptions(options); },
         {{"COMPILEROPTIONS", {"Debug=0", "Debuginfo=1", "Depend=0", "Nowarn=1", "Optimize=0", "Nowrite=0", "Verbose=0",
                               "Classpath=/lib/a.jar", "Deprecated=0"}}}},
        {"a file named in the Windows code page is the file of its key: no second key",
         "[PROJECT]\nUnitcount=1\n[Files]\n\xDC" "bung.java=1\n[Visualforms]\n\xDC" "bung.java=0\n[\xDC" "bung.java]\nTime=5\n",
         [] {
             // DC is the letter Ü in the Windows code page. The literal is split after the escape
             // because the b that follows is a hex digit too and would be read as part of it. The
             // file counts as listed already, so Unitcount goes from 1 to 2 while Files still has
             // one key.
             TProjectFile::AddFile("/p/\xDC" "bung.java", false);
             // The state must land in the section that exists already: Time=5 becomes 9, and the
             // default height and width join it.
             TProjectFile::WriteFileState("/p/\xDC" "bung.java", 9);
         },
         {{"PROJECT", {"Unitcount=2"}}, {"Files", {"\xC3\x9C" "bung.java=1"}}, {"Visualforms", {"\xC3\x9C" "bung.java=0"}},
          {"\xC3\x9C" "bung.java", {"Time=9", "Height=150", "Width=300"}}}},
        {"and removing it takes its key out",
         "[Files]\n\xDC" "bung.java=1\nB.java=1\n[Visualforms]\n\xDC" "bung.java=1\n[\xDC" "bung.\xDC" "bung]\nx=1\n",
         [] { TProjectFile::RemoveFile("/p/\xDC" "bung.java"); },
         {{"Files", {"B.java=1"}}, {"Visualforms", {}}}},
        {"renaming renames the main source's keys and every section of its forms and files",
         "[PROJECT]\nName=Calc\nLocation=/old\n[Files]\nCalc.java=1\nCalc.html=1\nTools.java=1\n"
         "[Visualforms]\nCalc.java=1\n[Calc.java]\nTime=5\n[Calc.html]\nTime=1\n[Calc.Visuals]\nx=1\n[Calc.Button1]\nx=2\n"
         "[Calculator.Visuals]\nx=3\n[calc.Visuals]\nx=4\n",
         [] { TProjectFile::Rename("/new", "Calc2"); },
         {{"PROJECT", {"Name=Calc2", "Location=/new"}}, {"Files", {"Calc.html=1", "Tools.java=1", "Calc2.java="}},
          {"Visualforms", {"Calc2.java=1"}}, {"Calc2.java", {"Time=5"}}, {"Calc2.html", {"Time=1"}},
          {"Calc2.Visuals", {"x=1"}}, {"Calc2.Button1", {"x=2"}}, {"Calculator.Visuals", {"x=3"}},
          {"calc.Visuals", {"x=4"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a row with an empty "before" would start from the result of the row before
        // it. Removing a file that does not exist is no error.
        fs::remove(TProjectFile::WorkingCopy());
        // With nothing to write the file stays absent, so the routine has to create it by itself.
        if (*c.before)
            setWorkingCopy(c.before);
        c.run();
        EXPECT_EQ(sections(), c.after);
    }
}

TEST_F(ProjectFileTest, ReadersAndTheirDefaults)
{
    setWorkingCopy("[Files]\nApp.java=1\nTools.ins=\n[Visualforms]\nApp.java=1\nTools.ins=0\n[App.java]\nTime=77\n"
                   "[COMPILEROPTIONS]\nVerbose=yes\nDebug=2\n");
    // Tools.ins has an empty value and is listed all the same: the key alone makes a file part of
    // the project.
    EXPECT_EQ(TProjectFile::GetFiles(), (std::vector<std::string>{"App.java", "Tools.ins"}));
    // Lookup ignores case and takes only the file name part of a path, with either kind of
    // separator, but the name must match as a whole: App.jav is not found.
    EXPECT_TRUE(TProjectFile::ContainsFile("APP.JAVA"));
    EXPECT_TRUE(TProjectFile::ContainsFile("C:\\x\\App.java"));
    EXPECT_FALSE(TProjectFile::ContainsFile("App.jav"));
    EXPECT_TRUE(TProjectFile::IsVisualForm("/p/App.java"));
    EXPECT_FALSE(TProjectFile::IsVisualForm("Tools.ins"));
    // A form marked 0 and a file without any entry give the same answer.
    EXPECT_FALSE(TProjectFile::IsVisualForm("Missing.java"));
    EXPECT_EQ(TProjectFile::ReadFileTime("/p/App.java"), 77);
    // Without a section of its own a file has the time 0.
    EXPECT_EQ(TProjectFile::ReadFileTime("/p/Tools.ins"), 0);
    const TCompilerOptionsRec options = TProjectFile::ReadCompilerOptions();
    EXPECT_TRUE(options.Debug);         // any number but 0
    EXPECT_FALSE(options.Verbose);      // no number: the default
    EXPECT_TRUE(options.Debuginfo);     // missing: the default
}

// What opening a project needs of every listed file, from one reading: the same answers as the
// single readers give, and the key as the file spells it.
TEST_F(ProjectFileTest, TheListedFilesInOneReading)
{
    // Each entry has a trap: app.java=1 stands before App.java=0, x is no number, 2 is neither 0
    // nor 1, and the section of the umlaut file differs in case from its key.
    setWorkingCopy("[Files]\nApp.java=1\n\xDC" "bung.java=\nTools.ins=1\n[Visualforms]\napp.java=1\nTools.ins=x\n"
                   "\xDC" "bung.java=2\nApp.java=0\n[App.java]\nTime=77\n[\xDC" "BUNG.java]\nTime=3\n");
    const std::vector<TProjectFile::ListedFile> listed = TProjectFile::GetListedFiles();
    // An assertion that ends the test, because the elements are indexed further down.
    ASSERT_EQ(listed.size(), 3u);
    for (const TProjectFile::ListedFile& file : listed) {
        SCOPED_TRACE(file.key);
        // Agreement with the single readers is not enough, since both could be wrong in the same
        // way; the literal values below pin the answers themselves.
        EXPECT_EQ(file.visual, TProjectFile::IsVisualForm(file.key));
        EXPECT_EQ(file.time, TProjectFile::ReadFileTime(file.key));
    }
    EXPECT_EQ(listed[0].key, "App.java");
    EXPECT_TRUE(listed[0].visual); // the first key of the name counts
    EXPECT_EQ(listed[0].time, 77);
    EXPECT_EQ(listed[1].key, "\xC3\x9C" "bung.java");
    // key is the decoded name, keyBytes the bytes as they stand in the file. The two differ only
    // for names outside ASCII.
    EXPECT_EQ(listed[1].keyBytes, "\xDC" "bung.java");
    EXPECT_TRUE(listed[1].visual);
    EXPECT_EQ(listed[1].time, 3);
    EXPECT_EQ(listed[2].keyBytes, "Tools.ins");
    EXPECT_FALSE(listed[2].visual);
    EXPECT_TRUE(TProjectFile::ContainsFile("/p/\xDC" "bung.java"));
}

TEST_F(ProjectFileTest, ReadProjectNeedsNameAndLocationToOpen)
{
    // Windows line ends must not stick to the values, and the backslashes of the location stay as
    // they are.
    const std::string full = files.write("Full.qnp", "[PROJECT]\r\nName=Calc\r\nLocation=C:\\Projects\\Calc\r\nTime=3725\r\n"
                                                     "Version=500\r\nConvertfrom=1\r\n");
    TProjectFile::ReadProject(full);
    const TProjectdata& p = Vars->Project;
    EXPECT_TRUE(p.Open);
    EXPECT_EQ(p.Name, "Calc");
    EXPECT_EQ(p.Location, "C:\\Projects\\Calc");
    EXPECT_EQ(p.ProjectType, 1); // no Applet key: an applet
    EXPECT_EQ(p.Time, 3725);
    EXPECT_EQ(p.Version, 500);
    EXPECT_EQ(p.Convertfrom, 1);

    // Without the reset, Open and Name would still hold the values of the first project.
    Vars->Project = {};
    // With Name missing the project does not open, but the keys that are there are still read:
    // Applet gives type 0 and Time gives 9.
    TProjectFile::ReadProject(files.write("NoName.qnp", "[PROJECT]\nLocation=/p\nApplet=0\nTime=9\n"));
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(Vars->Project.ProjectType, 0);
    EXPECT_EQ(Vars->Project.Time, 9);
}

TEST_F(ProjectFileTest, WriteProjectReplacesTheProjectFileOrReportsIt)
{
    // As the project's save puts the bytes in place: as a whole.
    const auto writeAtLocation = [](std::string_view bytes) {
        // Vars is read at the time of the call, so the change of Location further down redirects
        // this same function.
        const TProjectdata& p = Vars->Project;
        platform::writeFileAtomically(platform::joinPath(p.Location, p.Name + ".qnp"), bytes);
        return true;
    };
    TProjectFile::NewProject("Calc", files.path(), 1, 0, 610);
    TProjectFile::AddFile("Calc.java", true);
    // Changed in Vars only. It can reach the written file only if WriteProject brings the working
    // copy up to date before it passes on the bytes.
    Vars->Project.Time = 99;
    files.write("Calc.qnp", "old\n");
    EXPECT_TRUE(TProjectFile::WriteProject(writeAtLocation));
    const std::string written = files.read("Calc.qnp");
    // The project file and the working copy must be the same byte for byte after a save.
    EXPECT_EQ(written, workingCopy());
    EXPECT_NE(written.find("Time=99\n"), std::string::npos);
    EXPECT_NE(written.find("Unitcount=1\n"), std::string::npos);

    // A project file that cannot be written is an error, never a quiet success; the old one stays.
    fs::remove(files.file("Calc.qnp"));
    // A directory under the file's name makes the write fail.
    fs::create_directory(files.file("Calc.qnp"));
    try {
        TProjectFile::WriteProject(writeAtLocation);
        FAIL() << "no error";
    } catch (const std::exception& failure) {
        EXPECT_EQ(std::string(failure.what()), "Unable to write to " + files.file("Calc.qnp"));
    }
    // Here the target's directory does not exist, and the failure must arrive as the same kind of
    // error, IniWriteError.
    Vars->Project.Location = files.file("missing/dir");
    EXPECT_THROW(TProjectFile::WriteProject(writeAtLocation), platform::IniWriteError);
    // A write that declines is no success either, and no error.
    EXPECT_FALSE(TProjectFile::WriteProject([](std::string_view) { return false; }));
}

// Saved under a new name, the main form is the object named like the form: its own values take
// the section of the new name, Name included. Every section stands once: a section renamed
// replaces one that had its new name already (the save writes the main source's new section
// before the rename), whatever the case of that name.
TEST_F(ProjectFileTest, RenameGivesTheFormItsOwnSectionAndEverySectionOnce)
{
    using Sections = std::map<std::string, std::vector<std::string>>;
    // "headers" is the full list of section lines, "after" only a selection. The first row also
    // shows the spelling being settled: "name = Calc" becomes "Name=Calc2", while the Name of
    // Button1 stays. In the last row the old Calc2.java with Time=80 gives way to the renamed one
    // with Time=58, but Calc2.Button1 stays because no section is renamed to it. Files and
    // Visualforms are there afterwards even if they were missing before.
    const struct {
        const char* what;
        const char* before;
        std::vector<std::string> headers; // the section lines afterwards, in order
        Sections after;                   // some of the sections afterwards
    } cases[] = {
        {"the form's own values",
         "[PROJECT]\nName=Calc\n[Calc.Calc]\nname = Calc\nWidth=250\n[Calc.Visuals]\nButton1=Button\n"
         "[Calc.Button1]\nName=Button1\n",
         {"[PROJECT]", "[Calc2.Calc2]", "[Calc2.Visuals]", "[Calc2.Button1]", "[Files]", "[Visualforms]"},
         {{"Calc2.Calc2", {"Name=Calc2", "Width=250"}}, {"Calc2.Button1", {"Name=Button1"}}}},
        {"the form's own section spelt in another case, without a Name",
         "[PROJECT]\nName=Calc\n[Calc.CALC]\nHeight=99\n",
         {"[PROJECT]", "[Calc2.Calc2]", "[Files]", "[Visualforms]"},
         {{"Calc2.Calc2", {"Height=99"}}}},
        {"sections that had the new names give way",
         "[PROJECT]\nName=Calc\n[Calc.java]\nTime=58\n[Calc2.java]\nTime=80\n[calc2.VISUALS]\nOld=Label\n"
         "[Calc.Visuals]\nButton1=Button\n[Calc2.Button1]\nName=Button1\n",
         {"[PROJECT]", "[Calc2.java]", "[Calc2.Visuals]", "[Calc2.Button1]", "[Files]", "[Visualforms]"},
         {{"Calc2.java", {"Time=58"}}, {"Calc2.Visuals", {"Button1=Button"}}, {"Calc2.Button1", {"Name=Button1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setWorkingCopy(c.before);
        TProjectFile::Rename("/new", "Calc2");
        std::vector<std::string> headers;
        // The headers are taken from the raw text, because the map of sections() would hide both a
        // repeated section and the order.
        for (const std::string& line : platform::splitLines(workingCopy()))
            if (line.starts_with("["))
                headers.push_back(line);
        EXPECT_EQ(headers, c.headers);
        const Sections after = sections();
        // A section that is missing counts as an empty list, so it shows up as a failed comparison
        // that names the section instead of an exception from at().
        for (const auto& [section, lines] : c.after)
            EXPECT_EQ(after.contains(section) ? after.at(section) : std::vector<std::string>{}, lines) << section;
    }
}

TEST_F(ProjectFileTest, RenameKeepsTheLineEndsOfAWindowsFile)
{
    setWorkingCopy("[PROJECT]\r\nName=Calc\r\n[Calc.Visuals]\r\nTop=1\r\n");
    TProjectFile::Rename("/new", "Calc2");
    const std::string text = workingCopy();
    EXPECT_NE(text.find("[Calc2.Visuals]\r\nTop=1\r\n"), std::string::npos) << text;
    // Every line end is checked, so the lines that the rename adds, such as the Files section,
    // must follow the style of the file too.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << text;
}

TEST_F(ProjectFileTest, NamesAProjectAccepts)
{
    struct Case {
        const char* name;
        bool identifier;
        bool plainFile;
    };
    // The two verdicts are independent. Files and project are identifiers but no file names: a
    // file's state is kept in a section of its name, which would be the project file's own
    // section, whatever the case. Characters with a meaning in that format, such as = and [ and a
    // leading semicolon, are refused as well, and so is everything that leads to another
    // directory. A blank is accepted inside a name but not at its start.
    const Case cases[] = {
        {"Demo", true, true},
        {"Demo2", true, true},
        {"App.java", false, true},
        {"2Demo", false, true},
        {"", false, false},
        {"my file", false, true},
        {"../evil.java", false, false},
        {"sub/x.java", false, false},
        {"sub\\x.java", false, false},
        {"C:x.java", false, false},
        {"..", false, false},
        {"a\tb.java", false, false},
        {" a.java", false, false},
        {"a=b.java", false, false},
        {"[a].java", false, false},
        {";a.java", false, false},
        {"Files", true, false},
        {"project", true, false},
        {"Grüße", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectNames::IsIdentifier(c.name), c.identifier);
        EXPECT_EQ(ProjectNames::IsPlainFileName(c.name), c.plainFile);
    }
    // A project may be called Files although a file may not.
    EXPECT_TRUE(ProjectNames::IsProjectName("Files"));
    EXPECT_FALSE(ProjectNames::IsProjectName("../x"));
    EXPECT_FALSE(ProjectNames::IsProjectName(""));
}

TEST_F(ProjectFileTest, PathsAreKeptAbsoluteAndTheTemporaryDirectoryIsFoundInEverySpelling)
{
    // These paths need not exist: the dots and the trailing slash are resolved from the text. The
    // root keeps its slash, and an empty path stays empty instead of becoming the current
    // directory.
    EXPECT_EQ(ProjectNames::NormalPath("/a/b/../c/"), "/a/c");
    EXPECT_EQ(ProjectNames::NormalPath("/"), "/");
    EXPECT_EQ(ProjectNames::NormalPath("rel"), (fs::current_path() / "rel").string());
    EXPECT_EQ(ProjectNames::NormalPath(""), "");

    const std::string temp = environment.tempDir();
    fs::create_directory(files.file("sub"));
    // The link gives the temporary directory a second name that no comparison of text could
    // recognise.
    fs::create_directory_symlink(temp, files.file("link"));
    EXPECT_TRUE(IsTempDirectory(temp));
    EXPECT_TRUE(IsTempDirectory(temp + "/"));
    // This spelling needs both steps, going back out of sub and then following the link.
    EXPECT_TRUE(IsTempDirectory(files.file("sub") + "/../link"));
    EXPECT_TRUE(IsTempDirectory(files.file("link")));
    EXPECT_FALSE(IsTempDirectory(files.file("sub")));
    // A path inside the temporary directory is not the directory itself.
    EXPECT_FALSE(IsTempDirectory(temp + "/inner"));
    EXPECT_FALSE(IsTempDirectory(""));
}
