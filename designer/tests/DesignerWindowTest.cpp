// The designer's windows under a display of their own: what a user's clicks, drags and keys
// report, what the forms look like, and a bean from userlib placed, described and serialised.
#include "DesignerRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

using design_testing::Callback;
using design_testing::DesignerRun;
using namespace std::chrono_literals;

namespace {

std::string testClasses()
{
    return std::getenv("MERIDOLE_DESIGNER_TEST_CLASSES");
}

// A user action at the display, by the robot program.
void robot(const std::vector<std::string>& action)
{
    testing_support::ScratchDir scratch;
    std::vector<std::string> arguments = {"-classpath", testClasses(), "RobotDriver"};
    arguments.insert(arguments.end(), action.begin(), action.end());
    ASSERT_EQ(design_testing::runKitProgram("java", arguments, scratch.path(), scratch.file("robot.err")), 0)
        << platform::readFileBytes(scratch.file("robot.err")).value_or("");
}

struct Point {
    int x = 0;
    int y = 0;
};

// Opens a form with the grid and the catalogue of dataDir, and gives its place on the screen
// from the designer's state.
Point openForm(DesignerRun& designer, const std::string& form, const std::string& dataDir)
{
    EXPECT_EQ(designer.send(9, {"true 8 8"}), 0) << designer.errors();
    EXPECT_EQ(designer.send(10, {dataDir}), 0);
    EXPECT_EQ(designer.send(2, {form + " Visualmain " + form}), 0);
    const std::regex shown("Form " + form + " size \\d+x\\d+ at (\\d+),(\\d+)");
    for (int attempt = 0; attempt < 50; ++attempt) {
        EXPECT_GE(designer.send(5).value_or(-1), 0);
        const std::string state = designer.output();
        std::smatch match;
        for (auto it = std::sregex_iterator(state.begin(), state.end(), shown); it != std::sregex_iterator(); ++it)
            match = *it;
        if (!match.empty())
            return {std::stoi(match[1]), std::stoi(match[2])};
        std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << "the form is not shown:\n" << designer.output() << designer.errors();
    return {};
}

std::string at(Point origin, int x, int y, bool vertical)
{
    return std::to_string((vertical ? origin.y : origin.x) + (vertical ? y : x));
}

std::string encoded(std::string text)
{
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
        text.replace(at, 1, "%20");
    return text;
}

} // namespace

TEST(DesignerWindow, ClickPlacesDragMovesDeleteRemoves)
{
    DesignerRun designer;
    const Point form = openForm(designer, "Form1", platform::programPath("DATA"));
    designer.pendingCallbacks();

    ASSERT_EQ(designer.send(1, {"Button", "Button"}), 0);
    robot({"click", at(form, 45, 0, false), at(form, 0, 61, true)});
    // The point snaps to the 8-pixel grid; the size is the catalogue's.
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{2, "Form1 Form1 Button Button1 48 64 75 25"}}));
    ASSERT_EQ(designer.send(3, {"Form1 Button  Name", "Button1", "Ok"}), 0);

    robot({"drag", at(form, 60, 0, false), at(form, 0, 70, true), at(form, 100, 0, false), at(form, 0, 110, true)});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{4, "Form1 Ok 88 104 75 25"}}));

    robot({"key", "DELETE"});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{3, "Form1 Ok"}}));

    // A click on the empty form selects the form itself; nothing is placed without command 1.
    ASSERT_EQ(designer.send(1, {"Label", "Label"}), 0);
    robot({"click", at(form, 200, 0, false), at(form, 0, 200, true)});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{2, "Form1 Form1 Label Label1 200 200 100 20"}}));
    robot({"click", at(form, 20, 0, false), at(form, 0, 250, true)});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{0, "Form1"}}));
    robot({"click", at(form, 210, 0, false), at(form, 0, 205, true)});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{1, "Form1 Label Label1"}}));

    EXPECT_EQ(designer.send(6), 0);
    EXPECT_EQ(designer.process.waitFor(30s), 0) << designer.errors();
}

// A form created while it is being loaded shows only when the loading ends, at the size the
// workbench sent, and reports no size of its own back.
TEST(DesignerWindow, ALoadedFormShowsAtItsStoredSize)
{
    DesignerRun designer;
    ASSERT_EQ(designer.send(10, {platform::programPath("DATA")}), 0) << designer.errors();
    const auto state = [&designer] {
        EXPECT_GE(designer.send(5).value_or(-1), 0);
        const std::string output = designer.output();
        const size_t line = output.rfind("Form Sized ");
        return line == std::string::npos ? std::string() : output.substr(line, output.find('\n', line) - line);
    };
    ASSERT_EQ(designer.send(11, {"Sized true"}), 0);
    ASSERT_EQ(designer.send(2, {"Sized Visualmain Sized"}), 0);
    ASSERT_EQ(designer.send(3, {"Sized Visualmain  Width", "Sized", "392"}), 0);
    ASSERT_EQ(designer.send(3, {"Sized Visualmain  Height", "Sized", "295"}), 0);
    ASSERT_EQ(designer.send(2, {"Sized Button Button1"}), 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(state().starts_with("Form Sized size 392x295 not shown")) << state();
    ASSERT_EQ(designer.send(11, {"Sized false"}), 0);
    std::string shown;
    for (int attempt = 0; attempt < 50 && shown.find(" at ") == std::string::npos; ++attempt) {
        std::this_thread::sleep_for(100ms);
        shown = state();
    }
    EXPECT_TRUE(shown.starts_with("Form Sized size 392x295 at ")) << shown;
    EXPECT_EQ(designer.pendingCallbacks(), std::vector<Callback>{});
    EXPECT_EQ(designer.send(6), 0);
    EXPECT_EQ(designer.process.waitFor(30s), 0) << designer.errors();
}

TEST(DesignerWindow, PaletteClassesAreDrawnAsAtRunTime)
{
    DesignerRun designer;
    const Point form = openForm(designer, "Looks", platform::programPath("DATA"));
    ASSERT_EQ(designer.send(3, {"Looks Visualmain  Width", "Looks", "640"}), 0);
    ASSERT_EQ(designer.send(3, {"Looks Visualmain  Height", "Looks", "420"}), 0);
    struct Placed {
        const char* cls;
        int left;
        int top;
        bool visual;
    } placed[] = {
        {"Label", 16, 16, true},         {"Button", 16, 56, true},       {"Checkbox", 16, 96, true},
        {"CheckboxGroup", 16, 136, true}, {"TextField", 160, 16, true},  {"TextArea", 160, 56, true},
        {"List", 400, 16, true},         {"Rectangle", 400, 136, true}, {"Image", 520, 136, true},
        {"FileDialog", 16, 300, false},  {"MessageFrame", 96, 300, false}, {"FindDialog", 176, 300, false},
        {"MenuBar", 256, 300, false},
    };
    for (const Placed& p : placed) {
        const std::string name = std::string(p.cls) + "1";
        ASSERT_EQ(designer.send(2, {std::string("Looks ") + p.cls + " " + name}), 0) << p.cls;
        ASSERT_EQ(designer.send(3, {std::string("Looks ") + p.cls + "  Left", name, std::to_string(p.left)}), 0);
        ASSERT_EQ(designer.send(3, {std::string("Looks ") + p.cls + "  Top", name, std::to_string(p.top)}), 0);
        for (const char* item : {"Items0", "Items1"})
            ASSERT_EQ(designer.send(3, {std::string("Looks ") + p.cls + "  " + item, name, std::string(item) + " entry"}), 0);
    }
    testing_support::ScratchDir scratch;
    const std::string shot = std::getenv("MERIDOLE_DESIGNER_SHOT") ? std::getenv("MERIDOLE_DESIGNER_SHOT")
                                                                  : scratch.file("looks.png");
    std::this_thread::sleep_for(500ms);
    robot({"capture", std::to_string(form.x), std::to_string(form.y), "640", "420", shot});
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    // Each object shows more than the form's plain background where it stands.
    const QRgb background = image.pixel(630, 410);
    for (const Placed& p : placed) {
        int differing = 0;
        for (int y = p.top; y < p.top + 18; ++y)
            for (int x = p.left; x < p.left + 30; ++x)
                differing += image.pixel(x, y) != background;
        EXPECT_GT(differing, 10) << p.cls;
    }
}

// A form and a component of the largest size the inspector takes (32767 each way) are drawn like
// any other: only what the screen can show of them is painted, and the designer goes on answering.
TEST(DesignerWindow, AFormOfTheLargestSizeIsDrawn)
{
    DesignerRun designer;
    const Point form = openForm(designer, "Large", platform::programPath("DATA"));
    ASSERT_EQ(designer.send(2, {"Large Label Label1"}), 0);
    const std::pair<const char*, const char*> label[] = {
        {"Left", "100"}, {"Top", "50"}, {"Width", "32767"}, {"Height", "32767"}, {"Background", "java.awt.Color(255,0,0)"}};
    for (const auto& [property, value] : label)
        ASSERT_EQ(designer.send(3, {std::string("Large Label  ") + property, "Label1", value}), 0);
    for (const char* size : {"Width", "Height"})
        ASSERT_EQ(designer.send(3, {std::string("Large Visualmain  ") + size, "Large", "32767"}), 0);
    testing_support::ScratchDir scratch;
    std::this_thread::sleep_for(1s);
    robot({"capture", std::to_string(form.x), std::to_string(form.y), "200", "100", scratch.file("large.png")});
    const QImage image(QString::fromStdString(scratch.file("large.png")));
    ASSERT_FALSE(image.isNull());
    // The Label's top left corner is drawn where it stands.
    EXPECT_EQ(QColor(image.pixel(150, 75)), QColor(255, 0, 0));
    EXPECT_NE(QColor(image.pixel(50, 25)), QColor(255, 0, 0));
    EXPECT_GE(designer.send(5).value_or(-1), 0);
    EXPECT_EQ(designer.send(6), 0);
    EXPECT_EQ(designer.process.waitFor(30s), 0);
    EXPECT_EQ(designer.errors().find("Exception"), std::string::npos) << designer.errors();
    EXPECT_EQ(designer.errors().find("Error"), std::string::npos) << designer.errors();
}

TEST(DesignerWindow, BeanFromUserlibIsDescribedAndSerialised)
{
    testing_support::ScratchDir tree;
    std::filesystem::create_directories(tree.file("DATA"));
    std::filesystem::copy_file(platform::programPath("DATA/OBJECTS.vis"), tree.file("DATA/OBJECTS.vis"));
    const std::string userlib = tree.file("userlib/my beans");
    std::filesystem::create_directories(userlib);
    // The bean with its BeanInfo and the BeanInfo's inner classes.
    for (const auto& file : std::filesystem::directory_iterator(testClasses()))
        if (file.path().filename().string().starts_with("TestBean"))
            std::filesystem::copy_file(file.path(), userlib / file.path().filename());

    DesignerRun designer;
    const Point form = openForm(designer, "Form1", tree.file("DATA"));
    designer.pendingCallbacks();

    // A directory outside userlib is not used: the class is not on the class path, nothing is placed.
    ASSERT_EQ(designer.send(1, {"Bean", "Bean TestBean " + encoded(testClasses())}), 0);
    robot({"click", at(form, 20, 0, false), at(form, 0, 20, true)});
    EXPECT_EQ(designer.pendingCallbacks(), std::vector<Callback>{});

    ASSERT_EQ(designer.send(1, {"Bean", "Bean TestBean " + encoded(userlib)}), 0);
    robot({"click", at(form, 20, 0, false), at(form, 0, 20, true)});
    EXPECT_EQ(designer.callbacks(1), (std::vector<Callback>{{2, "Form1 Form1 Bean Bean1 24 24 120 40"}}));
    // The description follows the name the workbench gives the bean.
    ASSERT_EQ(designer.send(3, {"Form1 Bean  Name", "Bean1", "Bean2"}), 0) << designer.errors();
    std::vector<Callback> description;
    for (int wait = 0; wait < 60 && (description.empty() || description.back().first != 4); ++wait) {
        const auto more = designer.callbacks(1000, 500ms);
        description.insert(description.end(), more.begin(), more.end());
    }
    ASSERT_FALSE(description.empty());
    EXPECT_EQ(description.back(), (Callback{4, "Form1 Bean2 24 24 120 40"})) << designer.errors();
    const auto has = [&](const Callback& callback) {
        return std::find(description.begin(), description.end(), callback) != description.end();
    };
    for (const Callback& expected : std::vector<Callback>{
             {5, "Form1 Bean Bean2 java.lang.String name Bean2"},
             {5, "Form1 Bean Bean2 java.lang.String BeanName TestBean"},
             {5, "Form1 Bean Bean2 java.lang.String BeanDir " + encoded(userlib)},
             {5, "Form1 Bean Bean2 java.lang.String text Hello%20bean"},
             {5, "Form1 Bean Bean2 int count 3"},
             {5, "Form1 Bean Bean2 int Left 24"},
             {6, "Form1 Bean Bean2 reset"},
         })
        EXPECT_TRUE(has(expected)) << expected.second;
    // Every 7 names the kind of its listener interface, whatever the BeanInfo calls the set
    // ("pushed"), and is followed by the methods of its listener: 8s.
    const auto action = std::find(description.begin(), description.end(), Callback{7, "Form1 Bean Bean2 Action"});
    ASSERT_NE(action, description.end());
    EXPECT_EQ(*(action + 1), (Callback{8, "actionPerformed"}));
    const auto motion = std::find(description.begin(), description.end(), Callback{7, "Form1 Bean Bean2 MouseMotion"});
    ASSERT_NE(motion, description.end());
    EXPECT_EQ(std::vector<Callback>(motion + 1, motion + 3),
              (std::vector<Callback>{{8, "mouseDragged"}, {8, "mouseMoved"}}));
    // Sets whose listener class the workbench could not write are left out: java.beans'
    // PropertyChangeListener, and HierarchyBoundsListener, whose events are HierarchyEvents.
    std::vector<std::string> kinds;
    for (const Callback& callback : description)
        if (callback.first == 7)
            kinds.push_back(callback.second.substr(callback.second.rfind(' ') + 1));
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Action", "Component", "Focus", "Hierarchy", "InputMethod", "Key", "Mouse",
                                               "MouseMotion", "MouseWheel"}));
    // The codes come in their order: 5s, 6s, then 7s each with its 8s, and 4 last.
    std::vector<int> order;
    for (const Callback& callback : description)
        if (order.empty() || order.back() != callback.first)
            order.push_back(callback.first);
    EXPECT_EQ(order.front(), 5);
    EXPECT_EQ(order[1], 6);

    ASSERT_EQ(designer.send(3, {"Form1 Bean  text", "Bean2", "Changed text"}), 0);
    const std::string serialised = tree.file("out/Bean2.ser");
    std::filesystem::create_directories(tree.file("out"));
    ASSERT_EQ(designer.send(12, {"Form1 Bean Bean2 " + serialised}), 0) << designer.errors();
    const std::string readErrors = tree.file("readback.err");
    ASSERT_EQ(design_testing::runKitProgram("java", {"-classpath", userlib + ":" + testClasses(), "ReadBack", serialised},
                                            tree.path(), readErrors),
              0)
        << platform::readFileBytes(readErrors).value_or("");
    EXPECT_EQ(platform::readFileBytes(readErrors + ".out").value_or(""), "TestBean Changed text 3\n");
}
