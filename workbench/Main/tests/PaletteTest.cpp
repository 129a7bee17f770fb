// The palette pages on the real main window, offscreen, with a scripted class-file dialog and
// scratch settings: the default page, adding beans by a right click, a bean's left click, the
// glyphs and "Customize Tabs".
#include "ProgramFixture.h"

#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/ProgramDirs.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Palette/BeanClasses.h"
#include "workbench/Palette/PaletteCommands.h"
#include "workbench/Palette/PaletteLayout.h"
#include "workbench/Palette/PalettePages.h"
#include "workbench/Palette/TcustomizeTabs.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

struct ScriptedClassFiles : ClassFileDialog {
    std::deque<std::string> answers;
    std::vector<std::string> startedIn;
    std::string ChooseClassFile(const std::string& userlib) override
    {
        startedIn.push_back(userlib);
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

const std::vector<std::string> kDemoBeans = {
    "sun.demo.buttons.ExplicitButton", "sun.demo.jelly.JellyBean", "sun.demo.select.Select",
    "sun.demo.test.BridgeTester", "sun.demo.transitional.TransitionalBean",
};

std::string settingsBytes()
{
    return platform::readFileBytes(Init::SettingsFileName()).value_or("");
}

class PaletteTest : public ProgramFixture {
protected:
    PaletteTest() { concerns().Palette().SetClassFileDialog(&classFiles); }
    ~PaletteTest() override { concerns().Palette().SetClassFileDialog(nullptr); }

    PalettePages& palette() { return *concerns().Palette().Pages(); }
    std::vector<QToolButton*> buttons(const std::string& page)
    {
        QWidget* sheet = palette().Page(page);
        return sheet ? PalettePages::Buttons(*sheet) : std::vector<QToolButton*>{};
    }
    std::vector<std::string> userPages() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < form().PalettePages.Count(); ++i)
            names.push_back(PalettePages::PageName(*form().PalettePages.Get(i)));
        return names;
    }
    // Runs "Customize Tabs" with the script acting on the dialog, which it must close.
    bool customize(const std::function<void(TcustomizeTabs&)>& script)
    {
        ModalScript modal([&](QWidget* widget) {
            auto* dialog = as<TcustomizeTabs>(widget);
            ASSERT_NE(dialog, nullptr);
            script(*dialog);
        });
        run("Tabs1");
        return modal.ran();
    }
    static QTreeWidgetItem* node(TcustomizeTabs& dialog, int page, int bean = -1)
    {
        QTreeWidgetItem* top = dialog.tabView->topLevelItem(page);
        return bean < 0 ? top : top->child(bean);
    }
    static void select(TcustomizeTabs& dialog, QTreeWidgetItem* item) { dialog.tabView->setCurrentItem(item); }

    std::string userlib = platform::programPath("userlib");
    ScriptedClassFiles classFiles;
};

} // namespace

// A settings file without pages gives "Beans(1)" after the fixed pages: five buttons with the
// demo beans' glyphs and hints, fifteen empty ones.
TEST_F(PaletteTest, FreshSettingsGiveTheDefaultPage)
{
    EXPECT_EQ(userPages(), std::vector<std::string>{"Beans(1)"});
    EXPECT_EQ(form().ButtonPages->count(), 4);
    EXPECT_EQ(form().ButtonPages->tabText(3), "Beans(1)");
    const std::vector<QToolButton*> beans = buttons("Beans(1)");
    ASSERT_EQ(beans.size(), 20u);
    for (size_t i = 0; i < beans.size(); ++i) {
        EXPECT_EQ(beans[i]->geometry(), QRect(static_cast<int>(i) * 25, 2, 25, 25)) << i;
        if (i < kDemoBeans.size()) {
            EXPECT_EQ(beans[i]->toolTip().toStdString(), kDemoBeans[i] + " " + userlib) << i;
            EXPECT_FALSE(beans[i]->icon().isNull()) << i;
        } else {
            EXPECT_TRUE(beans[i]->toolTip().isEmpty()) << i;
            EXPECT_TRUE(beans[i]->icon().isNull()) << i;
        }
    }
    EXPECT_EQ(Init::GetPageItems("Beans(1)"), kDemoBeans);
}

// The glyph comes from the bean's own directory, else the default glyph; never from the
// current directory.
TEST_F(PaletteTest, GlyphFromTheBeansDirectoryElseTheDefault)
{
    const std::string program = platform::programDirectory();
    EXPECT_EQ(BeanClasses::GlyphFile("sun.demo.jelly.JellyBean", userlib, program), userlib + "/sun.demo.jelly.bmp");
    EXPECT_EQ(BeanClasses::GlyphFile("sun.demo.jelly.JellyBean", files.path(), program), program + "DATA/DefaultBean.bmp");
    files.write("MyBean.bmp", "BM");
    EXPECT_EQ(BeanClasses::GlyphFile("MyBean", files.path(), program), files.file("MyBean.bmp"));
    EXPECT_EQ(BeanClasses::GlyphFile("sun.demo.jelly.JellyBean", "", program), program + "DATA/DefaultBean.bmp");
    EXPECT_TRUE(fs::exists(program + "DATA/DefaultBean.bmp"));
}

// Which class file is a class of userlib, and what its class is.
TEST_F(PaletteTest, ClassNamesOfFilesInUserlib)
{
    testing_support::ScratchDir lib;
    const std::string base = lib.file("userlib");
    lib.write("userlib/sun/demo/jelly/JellyBean.class", "");
    lib.write("userlib/Top.class", "");
    lib.write("userlib2/X.class", "");
    lib.write("userlib/notes.txt", "");
    struct Case {
        std::string file;
        std::optional<std::string> className;
    };
    const Case cases[] = {
        {base + "/sun/demo/jelly/JellyBean.class", "sun.demo.jelly.JellyBean"},
        {base + "/Top.class", "Top"},
        {base + "/./sun/../Top.class", "Top"},
        {lib.file("userlib2/X.class"), std::nullopt},
        {base + "/notes.txt", std::nullopt},
        {base + "/Missing.class", std::nullopt},
        {base + "/../userlib2/X.class", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeanClasses::ClassNameOf(base, c.file), c.className) << c.file;
    EXPECT_EQ(BeanClasses::ClassNameOf(base + "/", base + "/Top.class"), "Top");
}

// A right click adds the chosen userlib class to the clicked button's page; a file outside
// userlib or a cancelled dialog adds nothing; a left click asks the designer for the bean.
TEST_F(PaletteTest, RightClickAddsLeftClickCreates)
{
    const std::string outside = files.write("Outside.class", "");
    classFiles.answers = {outside, ""};
    const std::string before = settingsBytes();
    QTest::mouseClick(buttons("Beans(1)")[7], Qt::RightButton);
    QTest::mouseClick(buttons("Beans(1)")[7], Qt::RightButton);
    EXPECT_EQ(classFiles.startedIn, (std::vector<std::string>{userlib, userlib}));
    EXPECT_EQ(settingsBytes(), before);

    classFiles.answers = {userlib + "/sun/demo/jelly/JellyBean.class"};
    Init::OrderPageItems("Beans(1)", {"sun.demo.buttons.ExplicitButton"});
    program->buildPalettes();
    QTest::mouseClick(buttons("Beans(1)")[3], Qt::RightButton);
    EXPECT_EQ(Init::GetPageItems("Beans(1)"),
              (std::vector<std::string>{"sun.demo.buttons.ExplicitButton", "sun.demo.jelly.JellyBean"}));
    EXPECT_EQ(Init::GetPageItem("Beans(1)", "sun.demo.jelly.JellyBean"), userlib);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(userPages(), std::vector<std::string>{"Beans(1)"});
    EXPECT_EQ(buttons("Beans(1)")[1]->toolTip().toStdString(), "sun.demo.jelly.JellyBean " + userlib);

    QTest::mouseClick(buttons("Beans(1)")[1], Qt::LeftButton);
    QTest::mouseClick(buttons("Beans(1)")[5], Qt::LeftButton);
    EXPECT_EQ(designer.calls, std::vector<std::string>{"NewObject:Bean:Bean sun.demo.jelly.JellyBean " + userlib});
}

// Apply without a change leaves the settings file as it was; the close box stores nothing.
TEST_F(PaletteTest, UnchangedApplyAndTheCloseBoxKeepTheFile)
{
    const std::string before = settingsBytes();
    EXPECT_TRUE(customize([](TcustomizeTabs& dialog) {
        EXPECT_EQ(dialog.tabView->topLevelItemCount(), 1);
        EXPECT_EQ(node(dialog, 0)->childCount(), 5);
        dialog.Button5->click();
    }));
    EXPECT_EQ(settingsBytes(), before);

    EXPECT_TRUE(customize([](TcustomizeTabs& dialog) {
        dialog.Button1->click();
        dialog.close();
    }));
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(userPages(), std::vector<std::string>{"Beans(1)"});
}

// A new page, a renamed page keeping its beans and their directories, deleted beans and pages:
// each page keeps its own beans, and the section of a page that is gone is erased.
TEST_F(PaletteTest, CustomizePagesAndBeans)
{
    Init::AddPage("Second");
    Init::SetPageItem("Second", "/beans/second", "my.Second");
    Init::SetPageItem("Second", "/beans/other", "my.Other");
    Init::AddPage("Gone");
    Init::SetPageItem("Gone", "/beans/gone", "my.Gone");

    EXPECT_TRUE(customize([](TcustomizeTabs& dialog) {
        ASSERT_EQ(dialog.tabView->topLevelItemCount(), 3);
        dialog.Button1->click();                        // new_tab at the end
        node(dialog, 1)->setText(0, "Renamed");         // Second, with its beans
        select(dialog, node(dialog, 0, 1));             // JellyBean of Beans(1)
        dialog.Button4->click();
        select(dialog, node(dialog, 2));                // Gone
        dialog.Button2->click();
        EXPECT_EQ(dialog.SelectedNode, nullptr);
        dialog.Button4->click();                        // nothing selected: nothing deleted
        dialog.Button5->click();
    }));
    EXPECT_EQ(Init::GetPages(), (std::vector<std::string>{"Beans(1)", "Renamed", "new_tab"}));
    std::vector<std::string> remaining = kDemoBeans;
    remaining.erase(remaining.begin() + 1);
    EXPECT_EQ(Init::GetPageItems("Beans(1)"), remaining);
    EXPECT_EQ(Init::GetPageItems("Renamed"), (std::vector<std::string>{"my.Second", "my.Other"}));
    EXPECT_EQ(Init::GetPageItem("Renamed", "my.Other"), "/beans/other");
    EXPECT_EQ(Init::GetPageItem("Renamed", "my.Second"), "/beans/second");
    const platform::IniFile ini(Init::SettingsFileName());
    EXPECT_FALSE(ini.sectionExists("Pages.Second"));
    EXPECT_FALSE(ini.sectionExists("Pages.Gone"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(userPages(), (std::vector<std::string>{"Beans(1)", "Renamed", "new_tab"}));
    const std::vector<QToolButton*> fresh = buttons("new_tab");
    ASSERT_EQ(fresh.size(), 20u);
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](QToolButton* b) { return b->toolTip().isEmpty(); }));
    EXPECT_EQ(buttons("Renamed")[1]->toolTip(), "my.Other /beans/other");
}

// "Add bean" puts the chosen class under the selected page (or the selected bean's page) at
// once; Apply stores it with userlib as its directory.
TEST_F(PaletteTest, AddBeanToTheSelectedPage)
{
    Init::AddPage("Mine");
    classFiles.answers = {userlib + "/sun/demo/select/Select.class", userlib + "/sun/demo/test/BridgeTester.class"};
    EXPECT_TRUE(customize([](TcustomizeTabs& dialog) {
        dialog.Button3->click();                        // nothing selected: no dialog
        select(dialog, node(dialog, 1));
        dialog.Button3->click();
        ASSERT_EQ(node(dialog, 1)->childCount(), 1);
        EXPECT_EQ(node(dialog, 1, 0)->text(0), "sun.demo.select.Select");
        select(dialog, node(dialog, 1, 0));
        dialog.Button3->click();
        EXPECT_EQ(node(dialog, 1)->childCount(), 2);
        dialog.Button5->click();
    }));
    EXPECT_EQ(classFiles.startedIn.size(), 2u);
    EXPECT_EQ(Init::GetPageItems("Mine"), (std::vector<std::string>{"sun.demo.select.Select", "sun.demo.test.BridgeTester"}));
    EXPECT_EQ(Init::GetPageItem("Mine", "sun.demo.select.Select"), userlib);
}

// Apply with a page name the settings cannot hold writes nothing and says why; the dialog stays
// open for the user to mend it.
TEST_F(PaletteTest, ApplyRefusesNamesTheSettingsCannotHold)
{
    const std::string before = settingsBytes();
    const char* const badNames[] = {"", "beans(1)", "a=b", " lead"};
    for (const char* bad : badNames) {
        boxes.clear();
        EXPECT_TRUE(customize([&](TcustomizeTabs& dialog) {
            dialog.Button1->click();
            node(dialog, 1)->setText(0, QString::fromUtf8(bad));
            dialog.Button5->click();
            EXPECT_TRUE(dialog.isVisible()) << bad;
            dialog.reject();
        }));
        ASSERT_EQ(boxes.shown().size(), 1u) << bad;
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
        EXPECT_EQ(settingsBytes(), before) << bad;
    }
    PaletteLayout twice = PaletteLayouts::Load();
    twice[0].beans.push_back(twice[0].beans[0]);
    EXPECT_EQ(PaletteLayouts::Problem(twice, 2),
              "The page \"Beans(1)\" holds the class \"sun.demo.buttons.ExplicitButton\" twice.");
    EXPECT_EQ(PaletteLayouts::Problem(PaletteLayouts::Load(), 2), std::nullopt);
}
