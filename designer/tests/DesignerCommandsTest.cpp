// The Java designer without a display: every command answered, with the callbacks it causes.
#include "DesignerRun.h"

#include <filesystem>
#include <gtest/gtest.h>

using design_testing::Callback;
using design_testing::DesignerRun;
using namespace std::chrono_literals;

// The steps share one designer process and build on each other: after the rename, Button1 is
// reached as Knöpf. Replies are 0 for done and -1 for refused, while code 5 answers with the
// object count. The form itself is not counted: the first count of 1 is the button, the second is
// Bean1 once Knöpf is deleted.
TEST(DesignerCommands, HeadlessTableOfCommandsAnswersAndCallbacks)
{
    DesignerRun designer({.headless = true, .environment = {}});
    testing_support::ScratchDir out;
    // A path with a blank travels percent-encoded.
    const std::string serialised = out.file("out dir/Bean1.ser");
    std::filesystem::create_directories(out.file("out dir"));
    // Words within a slot are parted by blanks, so the raw path would fall apart into two. The
    // directory name "out dir" makes sure that find has a blank to give to replace.
    std::string encoded = serialised;
    encoded.replace(encoded.find(' '), 1, "%20");

    struct Step {
        const char* what;
        int code;
        std::vector<std::string> slots;
        int reply;
        std::vector<Callback> callbacks;
    } steps[] = {
        {"grid", 9, {"true 8 8"}, 0, {}},
        {"catalogue", 10, {platform::programPath("DATA")}, 0, {}},
        {"a form", 2, {"Förm1 Visualmain Förm1"}, 0, {}},
        {"an object", 2, {"Förm1 Button Button1"}, 0, {}},
        {"its place", 3, {"Förm1 Button  Left", "Button1", "16"}, 0, {}},
        {"its label", 3, {"Förm1 Button  Label", "Button1", "O K"}, 0, {}},
        {"its new name", 3, {"Förm1 Button  Name", "Button1", "Knöpf"}, 0, {}},
        {"the form's size", 3, {"Förm1 Visualmain  Width", "Förm1", "512"}, 0, {}},
        {"state: the object count", 5, {}, 1, {}},
        {"select", 7, {"Förm1", "Button", "Knöpf"}, 0, {}},
        {"an unknown object", 3, {"Förm1 Button  Left", "Nobody", "1"}, -1, {}},
        {"an unknown form", 2, {"Nowhere Button Button2"}, -1, {}},
        {"a bean from the class path", 2, {"Förm1 Bean Bean1 meridole.awt.Rectangle"}, 0, {}},
        {"a bean property", 3, {"Förm1 Bean  filled", "Bean1", "true"}, 0, {}},
        {"serialise the bean", 12, {"Förm1 Bean Bean1 " + encoded}, 0, {}},
        {"serialise a missing bean", 12, {"Förm1 Bean Bean9 " + encoded}, -1, {}},
        {"a bean that is not there", 2, {"Förm1 Bean Bean2 no.such.Bean"}, -1, {}},
        {"a new object waits for its place", 1, {"Button", "Button"}, 0, {}},
        {"show the form", 13, {}, 0, {}},
        {"delete an object", 8, {"Förm1 Button Knöpf"}, 0, {{3, "Förm1 Knöpf"}}},
        {"state after it", 5, {}, 1, {}},
        {"close the form", 8, {"Förm1 Visualmain Förm1"}, 0, {{3, "Förm1 Förm1"}}},
        {"state of nothing", 5, {}, 0, {}},
        {"an unknown command", 99, {}, -1, {}},
    };
    // EXPECT lets the table run on after a failed step, though later steps may then fail too, as
    // they need the objects made before.
    for (const Step& step : steps) {
        EXPECT_EQ(designer.send(step.code, step.slots), step.reply) << step.what << "\n" << designer.errors();
        EXPECT_EQ(designer.callbacks(step.callbacks.size(), 10s), step.callbacks) << step.what;
    }
    // Each step asks for just as many callbacks as it names, so a surplus one has to be looked for
    // here.
    EXPECT_EQ(designer.pendingCallbacks(), std::vector<Callback>{});

    // Knöpf is gone by the second state command, so its line stems from the first: Left is the 16
    // set above, and Width 512 was set on the form.
    const std::string state = designer.output();
    EXPECT_NE(state.find("Form Förm1 size 512x300 not shown"), std::string::npos) << state;
    EXPECT_NE(state.find("Button Knöpf 16,0,75,25"), std::string::npos) << state;
    EXPECT_NE(state.find("Label=O K"), std::string::npos) << state;
    // AC ED opens every Java serialization stream. Reading by the path with the real blank also
    // shows that %20 was decoded, and a missing file fails the comparison instead of throwing.
    EXPECT_EQ(platform::readFileBytes(serialised).value_or("").substr(0, 2), "\xAC\xED");

    EXPECT_EQ(designer.send(6), 0);
    EXPECT_EQ(designer.process.waitFor(30s), 0) << designer.errors();
}

TEST(DesignerCommands, EndsWhenItsWorkbenchIsGone)
{
    // A sleeping process plays the workbench; its 120 seconds outlast the waits below.
    platform::ProcessStart sleeper;
    sleeper.program = platform::findOnPath("sleep");
    sleeper.arguments = {"120"};
    platform::Process workbench = platform::Process::start(sleeper);

    DesignerRun designer({.headless = true, .environment = {{"MERIDOLE_WORKBENCH_PID", std::to_string(workbench.id())}}});
    // The answer proves that the designer is up before its lifetime is judged; 0 is the count
    // without objects.
    ASSERT_EQ(designer.send(5), 0) << designer.errors();
    // No value means still running. Without this check, a designer that quits by itself would pass
    // too.
    EXPECT_FALSE(designer.process.waitFor(1500ms).has_value());
    workbench.terminate();
    // Command 6 is never sent here, so the exit follows from the workbench's end alone.
    EXPECT_EQ(designer.process.waitFor(20s), 0) << designer.errors();
}

// A bean's state goes to its file whole, through a fresh name beside it: a link standing under
// the old temporary name or the file's own name is not written through, and the user's file it
// points to stays as it was.
TEST(DesignerCommands, ABeansStateIsNotWrittenThroughALink)
{
    DesignerRun designer({.headless = true, .environment = {}});
    testing_support::ScratchDir out;
    const std::string kept = out.write("notes.txt", "the user's notes\n");
    const std::string serialised = out.file("Bean1.ser");
    std::filesystem::create_symlink(kept, serialised + ".part");
    std::filesystem::create_symlink(kept, serialised);

    // The form comes first, because an object for an unknown form is refused.
    ASSERT_EQ(designer.send(2, {"Form1 Visualmain Form1"}), 0) << designer.errors();
    ASSERT_EQ(designer.send(2, {"Form1 Bean Bean1 meridole.awt.Rectangle"}), 0) << designer.errors();
    ASSERT_EQ(designer.send(12, {"Form1 Bean Bean1 " + serialised}), 0) << designer.errors();

    EXPECT_EQ(platform::readFileBytes(kept), "the user's notes\n");
    // Reading follows links, so the bytes alone would not show that a file of its own has replaced
    // the link.
    EXPECT_FALSE(std::filesystem::is_symlink(serialised));
    EXPECT_EQ(platform::readFileBytes(serialised).value_or("").substr(0, 2), "\xAC\xED");
    // This link stays, which makes three entries with the notes and the bean's file; a leftover
    // temporary file would be a fourth.
    EXPECT_TRUE(std::filesystem::is_symlink(serialised + ".part"));
    // Nothing else is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), std::filesystem::directory_iterator()), 3);

    EXPECT_EQ(designer.send(6), 0);
    EXPECT_EQ(designer.process.waitFor(30s), 0) << designer.errors();
}
