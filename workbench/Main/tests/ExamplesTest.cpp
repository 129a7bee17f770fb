// The example buttons of the "Applets" page on the real main window, offscreen: each opens its
// source as a page after copying its files into the temporary directory, and the page's text
// compiles with the kit's javac with the temporary directory as class path.
#include "ProgramFixture.h"

#include "platform/FileIO.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "workbench/Examples/ExamplePrograms.h"

#include <filesystem>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

std::string pageText(const TEditor& page)
{
    std::string text;
    for (const std::u32string& line : page.xEditor->Lines)
        text += platform::toUtf8(line) + "\n";
    return text;
}

std::string bytes(const std::string& file)
{
    return platform::readFileBytes(file).value_or("<missing>");
}

int pagesNamed(TTabform& pages, const std::string& name)
{
    int count = 0;
    for (int32_t i = 0; i < pages.EditorCount(); ++i)
        count += pages.GetEditorByIdent(i)->Filename == name;
    return count;
}

class ExamplesTest : public ProgramFixture {
protected:
    std::string temp = Vars->Dirs.TEMP_PATH;
    std::string data = platform::programPath("DATA");
};

} // namespace

// Every button opens its example as a Java page with the text of its source; the pages' texts,
// written under their .java names, compile together with the temporary directory as class path.
TEST_F(ExamplesTest, EachExampleOpensAndCompiles)
{
    ASSERT_EQ(temp, environment.tempDir());
    testing_support::ScratchDir sources;
    std::vector<std::string> arguments = {"-encoding", "UTF-8", "-J-Duser.language=en", "-classpath", temp,
                                          "-d", sources.file("classes")};
    for (const ExampleProgram& example : ExamplePrograms::All()) {
        click(example.button);
        TEditor* page = pages().ActiveEditor;
        ASSERT_NE(page, nullptr) << example.button;
        const std::string source = platform::programPath(example.page);
        const std::string javaName = fs::path(source).replace_extension(".java").string();
        EXPECT_EQ(page->Filename, javaName);
        EXPECT_EQ(pageText(*page), bytes(source)) << example.page;
        for (const ExampleCopy& copy : example.copies)
            EXPECT_EQ(bytes(platform::joinPath(temp, copy.target)), bytes(platform::programPath(copy.source))) << copy.target;
        arguments.push_back(sources.write(fs::path(javaName).filename().string(), pageText(*page)));
    }
    EXPECT_EQ(pages().EditorCount(), 7);
    EXPECT_TRUE(boxes.shown().empty());
    // The helper classes are copied under their class names.
    for (const char* helper : {"Dithercontrols", "Dithercanvas", "Drawpanels", "Drawcontrols", "ArcCanvas", "ArcControls"})
        EXPECT_TRUE(platform::fileExists(platform::joinPath(temp, std::string(helper) + ".class"))) << helper;

    platform::ProcessStart javac;
    javac.program = JAVAC_PROGRAM;
    javac.arguments = arguments;
    javac.standardError = sources.file("javac.err");
    javac.environment = {{"LC_ALL", "C.UTF-8"}};
    EXPECT_EQ(platform::Process::start(javac).wait(), 0) << bytes(sources.file("javac.err"));
    for (const char* applet : {"TicTacToe", "Blink", "Chart", "DitherTest", "DrawTest", "ArcTest", "MouseTrack"})
        EXPECT_TRUE(platform::fileExists(sources.file(std::string("classes/") + applet + ".class"))) << applet;
}

// Tic Tac Toe a second time copies its sounds and pictures over the old copies and brings its
// open page to the front.
TEST_F(ExamplesTest, TicTacToeTwiceOverwritesItsCopies)
{
    click("SpeedButton23");
    const std::string beep = platform::joinPath(temp, "Audio/beep.au");
    const std::string cross = platform::joinPath(temp, "Images/cross.gif");
    platform::writeFileAtomically(beep, "changed");
    platform::writeFileAtomically(cross, "changed");
    click("SpeedButton24");
    ASSERT_NE(pages().ActiveEditor->Filename, platform::programPath("DATA/TicTacToe.java"));
    click("SpeedButton23");
    EXPECT_EQ(bytes(beep), bytes(data + "/AUDIO/beep.au"));
    EXPECT_EQ(bytes(cross), bytes(data + "/IMAGES/cross.gif"));
    EXPECT_EQ(pages().ActiveEditor->Filename, platform::programPath("DATA/TicTacToe.java"));
    EXPECT_EQ(pagesNamed(pages(), platform::programPath("DATA/TicTacToe.java")), 1);
}

// A source that is missing opens nothing and says nothing; a copy that fails is skipped; a
// directory that cannot be made stops the example with a box.
TEST_F(ExamplesTest, MissingFilesAndDirectories)
{
    testing_support::ScratchDir tree;
    tree.write("DATA/AUDIO/beep.au", "beep");
    testing_support::ScopedVariables programDir("MERIDOLE_PROGRAM_DIR", tree.path());

    click("SpeedButton24");
    EXPECT_EQ(pages().EditorCount(), 0);
    tree.write("DATA/TicTacToe.bsp", "public class TicTacToe {}\n");
    click("SpeedButton23");
    EXPECT_EQ(pages().EditorCount(), 1);
    EXPECT_EQ(bytes(platform::joinPath(temp, "Audio/beep.au")), "beep");
    EXPECT_FALSE(platform::fileExists(platform::joinPath(temp, "Audio/ding.au")));
    EXPECT_TRUE(boxes.shown().empty());

    fs::remove_all(platform::joinPath(temp, "Images"));
    platform::writeFileAtomically(platform::joinPath(temp, "Images"), "a file in the way");
    click("SpeedButton23");
    EXPECT_EQ(boxes.shown().size(), 1u);
}
