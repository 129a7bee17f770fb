// The applet wizard: its files and declarations, the window driven page by page offscreen, and
// the shipped templates, which compile with the kit's javac as they stand and as the wizard
// leaves them.
#include "FormFixture.h"
#include "JavaKit.h"

#include "designer/wizard/TAppletwizard.h"
#include "designer/wizard/WizardFiles.h"
#include "editor/control/TxEditor.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using design_testing::linesOf;
using design_testing::textOf;

TEST(WizardFiles, Declarations)
{
    // The inputs left untouched here show the defaults of PageInputs: an empty text, black, and
    // TimesRoman plain at size 10. The integer is given by hand.
    wizard::PageInputs inputs;
    inputs.Integer = "5";
    EXPECT_EQ(wizard::Declaration("String", "Title", inputs), "String Title = \"\";");
    EXPECT_EQ(wizard::Declaration("Integer", "Count", inputs), "int Count = 5;");
    EXPECT_EQ(wizard::Declaration("Color", "Back", inputs), "Color Back = Color.black;");
    EXPECT_EQ(wizard::Declaration("Font", "Label", inputs), "Font Label = new Font (\"TimesRoman\", Font.PLAIN, 10);");
    // A type outside the four known ones gives an empty declaration instead of an error.
    EXPECT_EQ(wizard::Declaration("Date", "When", inputs), "");
    inputs.Text = "say \"hi\" \\ bye";
    EXPECT_EQ(wizard::Declaration("String", "Title", inputs), "String Title = \"say \\\"hi\\\" \\\\ bye\";");

    // The flags stand for bold, italic and plain, in that order, and the chosen ones are joined
    // with "+". With none chosen the result is "0", so the Font constructor still gets an int as
    // its style.
    EXPECT_EQ(wizard::FontStyle(true, true, false), "Font.BOLD+Font.ITALIC");
    EXPECT_EQ(wizard::FontStyle(false, false, false), "0");
    EXPECT_EQ(wizard::FontStyle(true, false, true), "Font.BOLD+Font.PLAIN");
    // The second argument allows a leading minus, which is why "-3" passes here and is refused
    // below with false.
    for (const char* whole : {"0", "12", "-3"})
        EXPECT_TRUE(wizard::IsWholeNumber(whole, true)) << whole;
    // At least one digit is required and nothing but digits may follow the sign: a lone "-", an
    // exponent or a leading space is refused.
    for (const char* other : {"", "-", "1.5", "x", "1e3", " 1"})
        EXPECT_FALSE(wizard::IsWholeNumber(other, true)) << other;
    EXPECT_FALSE(wizard::IsWholeNumber("-3", false));
}

TEST(WizardFiles, PlacesOfTemplates)
{
    // The directory keeps its trailing separator, so directory and file can be joined by plain
    // concatenation.
    EXPECT_EQ(wizard::PlaceOfWizardFile("/home/u/Ticker.wiz"), (wizard::TemplatePlace{"/home/u/", "Ticker.java"}));
    EXPECT_EQ(wizard::PlaceOfListEntry("Ticker.java", "/prog/WIZARD/"), (wizard::TemplatePlace{"/prog/WIZARD/", "Ticker.java"}));
    // An absolute entry ignores the list's directory. The relative entry after it is appended to
    // that directory, with its own "more/" moving over into the directory part.
    EXPECT_EQ(wizard::PlaceOfListEntry("/opt/applets/Clock.java", "/prog/WIZARD/"),
              (wizard::TemplatePlace{"/opt/applets/", "Clock.java"}));
    EXPECT_EQ(wizard::PlaceOfListEntry("more/Clock.java", "/prog/WIZARD/"),
              (wizard::TemplatePlace{"/prog/WIZARD/more/", "Clock.java"}));
    EXPECT_EQ(wizard::WizardFileOf({"/prog/WIZARD/", "Clock.java"}), "/prog/WIZARD/Clock.wiz");
}

TEST(WizardFiles, CutBlockAndClassStart)
{
    TxEditor page;
    page.Lines = linesOf("class A extends B\n{\n//cut\nint x;\n//end\n}");
    // The result is the place for the first declaration, right below the opening brace. The brace
    // is on the second line, hence 2.
    EXPECT_EQ(wizard::ClassStartLine(page, "public class"), 2); // not there: the first "{" from the top
    wizard::CutBlock(page, "//end", "//cut");                   // the wrong order: nothing goes
    EXPECT_EQ(page.LineCount(), 6);
    // The two marker lines go together with the text between them: three of the six lines are
    // removed.
    wizard::CutBlock(page, "//cut", "//end");
    EXPECT_EQ(textOf(page.Lines.toVector()), "class A extends B\n{\n}");
    page.Lines = linesOf("public class A\n  extends B {\n}");
    // The brace need not be on the line of the header; the search goes on below "public class"
    // until it finds one.
    EXPECT_EQ(wizard::ClassStartLine(page, "public class"), 2);
    page.Lines = linesOf("no brace");
    // Without any brace the place is 0, the top of the text.
    EXPECT_EQ(wizard::ClassStartLine(page, "public class"), 0);
}

namespace {

// The workbench as the wizard sees it: the template opened into a control of its own.
class Host : public WizardHost {
public:
    // Owned here and handed to the wizard as a plain pointer, so the edited text can still be read
    // after Execute has returned. A later OpenTemplate replaces it.
    std::unique_ptr<TxEditor> page;
    std::vector<std::string> log;
    TxEditor* OpenTemplate(const std::string& fileName) override
    {
        log.push_back("open " + fileName);
        page = std::make_unique<TxEditor>();
        page->LoadText(fileName);
        // The page starts unmodified, so a Modified flag seen after a run was set by the wizard.
        page->Modified = false;
        return page.get();
    }
    void ShowHelp() override { log.push_back("help"); }
    void WindowShown(QWidget*, const std::string& caption) override { log.push_back("shown " + caption); }
    void WindowHidden(QWidget*) override { log.push_back("hidden"); }
};

const char* const kExample = R"(import java.awt.*;

public class Example extends java.applet.Applet
{
   //MERIDOLE Wizard.Cut.Start
   String Title = "old";
   //MERIDOLE Wizard.Cut.End
   public void paint (Graphics g)
   {
      g.drawString (Title + Count, 10, 20);
   }
})";

// The order under [Properties] is the order of the pages. A description key joins page and line
// number: 11 and 12 are the two lines of page 1. The presets put 7 into the integer page, while
// "Red" differs in case from the caption "red" and so selects nothing.
const char* const kExampleWiz = R"([Properties]
Title=String
Count=Integer
Back=Color
Label=Font
[Description]
11=The title.
12=Second line.
[Preset]
Count=7
Back=Red
)";

class WizardTest : public ::testing::Test {
protected:
    // The wizard gets the path of its list before the file exists. That works because the
    // constructor just stores the path and the list is read in Execute.
    WizardTest() : app_(testing_support::application()), wizard_(host_, tree_.file("WIZARD/WIZARD.WIZ"))
    {
        // The names reach the window sorted, not in file order: row 0 is Elsewhere, row 1 Example,
        // row 2 Missing. The tests choose rows by these numbers. Gone.java is not written, so that
        // Missing points at nothing.
        tree_.write("WIZARD/WIZARD.WIZ", "[Allfiles]\nExample=Example.java\nMissing=Gone.java\nElsewhere=more/Other.java\n");
        tree_.write("WIZARD/Example.java", kExample);
        tree_.write("WIZARD/Example.wiz", kExampleWiz);
        tree_.write("WIZARD/more/Other.java", "public class Other\n{\n}\n");
        tree_.write("WIZARD/more/Other.wiz", "[Properties]\nWidth=Integer\n");
    }

    // Runs the wizard; the steps run one after the other while it is shown.
    bool run(const std::string& wizardFile, std::vector<std::function<void()>> steps)
    {
        // Execute blocks in the dialog's own event loop, so the steps are queued beforehand and
        // run once that loop starts. They need a run that really shows the window.
        QTimer::singleShot(0, [this, steps] {
            for (const auto& step : steps)
                step();
            // Steps that stop halfway would leave the loop waiting for ever; rejecting ends it and
            // makes Execute return false.
            if (wizard_.isVisible())
                wizard_.reject();
        });
        return wizard_.Execute(wizardFile);
    }
    std::function<void()> next() { return [this] { QTest::mouseClick(wizard_.NextButton, Qt::LeftButton); }; }
    // Hands its argument back unchanged; it just lets a check read as a step in the list.
    std::function<void()> expect(std::function<void()> check) { return check; }

    // The order of these members matters. The application must exist before the first widget, and
    // host_ must outlive wizard_, which keeps a reference to it.
    QApplication& app_;
    testing_support::ScratchDir tree_;
    Host host_;
    TAppletwizard wizard_;
};

} // namespace

TEST_F(WizardTest, FourPropertiesBecomeFourDeclarationsAfterTheClassHeader)
{
    const bool done = run("", {
        expect([&] {
            EXPECT_EQ(wizard_.Descripe1->text(), "Choose the apllettype:");
            EXPECT_EQ(wizard_.AppletList->count(), 3);
            EXPECT_EQ(wizard_.AppletList->currentItem()->text(), "Elsewhere");
            // Row 1 is Example, the template with four properties.
            wizard_.AppletList->setCurrentRow(1);
        }),
        next(),
        expect([&] {
            EXPECT_EQ(wizard_.Page, 1);
            EXPECT_TRUE(wizard_.StringPanel->isVisible());
            EXPECT_EQ(wizard_.Descripe1->text(), "The title.");
            EXPECT_EQ(wizard_.NextButton->text(), "&Next >");
            // Title has no preset, so its field starts empty.
            EXPECT_EQ(wizard_.EditString->text(), "");
        }),
        next(),
        expect([&] {
            EXPECT_TRUE(wizard_.IntegerPanel->isVisible());
            EXPECT_EQ(wizard_.EditInteger->text(), "7");
            wizard_.EditInteger->clear();
            // The validator of the field drops the letter as it is typed, so the field is still
            // empty when Next is clicked.
            QTest::keyClicks(wizard_.EditInteger, "x");
            EXPECT_EQ(wizard_.EditInteger->text(), "");
        }),
        next(), // no whole number: the page stays
        expect([&] {
            EXPECT_EQ(wizard_.Page, 2);
            QTest::keyClicks(wizard_.EditInteger, "5");
        }),
        next(),
        expect([&] {
            // "Red" is no caption: black stays chosen.
            EXPECT_TRUE(wizard_.ColorPanel->isVisible());
            EXPECT_TRUE(wizard_.ColorButtons.front()->isChecked());
        }),
        next(),
        expect([&] {
            EXPECT_TRUE(wizard_.FontPanel->isVisible());
            // Page 4 of 4 is the last one, so the button now applies and the progress bar is full.
            EXPECT_EQ(wizard_.NextButton->text(), "&Apply");
            EXPECT_EQ(wizard_.TheProgress->value(), 4);
        }),
        next(),
    });
    ASSERT_TRUE(done);
    EXPECT_EQ(host_.log.front(), "shown Applet assistant");
    // Entry 0 is "shown" and entry 1 "hidden": the template opens after the window has closed.
    EXPECT_EQ(host_.log[2], "open " + tree_.file("WIZARD/Example.java"));
    ASSERT_NE(host_.page, nullptr);
    // The marked block with the old Title is gone, markers included, and the new lines stand in
    // page order right under the brace. The wizard file names no markers, so the defaults of
    // WizardFile did the cutting.
    EXPECT_EQ(textOf(host_.page->Lines.toVector()), R"(import java.awt.*;

public class Example extends java.applet.Applet
{
String Title = "";
int Count = 5;
Color Back = Color.black;
Font Label = new Font ("TimesRoman", Font.PLAIN, 10);
   public void paint (Graphics g)
   {
      g.drawString (Title + Count, 10, 20);
   }
})");
    EXPECT_TRUE(host_.page->Modified);
    EXPECT_FALSE(host_.page->Compiled);
    // The template itself is as it was.
    EXPECT_EQ(tree_.read("WIZARD/Example.java"), kExample);
}

TEST_F(WizardTest, PagesBackAndForthWithAWizardFile)
{
    // Other.wiz has a single property, so the run starts on page 1, which is also the last page
    // and already offers "&Apply".
    const bool done = run(tree_.file("WIZARD/more/Other.wiz"), {
        expect([&] {
            EXPECT_EQ(wizard_.Page, 1);
            EXPECT_EQ(wizard_.NextButton->text(), "&Apply");
            EXPECT_TRUE(wizard_.PreviousButton->isVisible());
            QTest::mouseClick(wizard_.PreviousButton, Qt::LeftButton);
            EXPECT_EQ(wizard_.Page, 0);
            // Back at the list the given wizard file is forgotten; otherwise the next click on
            // Next would take it again in place of the chosen row.
            EXPECT_TRUE(wizard_.WizardFile.empty());
            EXPECT_FALSE(wizard_.PreviousButton->isVisible());
            EXPECT_TRUE(wizard_.AppletPanel->isVisible());
            QTest::mouseClick(wizard_.Button1, Qt::LeftButton);
        }),
    });
    // Nothing was applied and run() rejected the window, so no template was opened.
    EXPECT_FALSE(done);
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "help"), host_.log.end());
    EXPECT_EQ(host_.page, nullptr);

    // A template in a directory below the list's.
    const bool other = run("", {
        expect([&] { wizard_.AppletList->setCurrentRow(0); }),
        next(),
        expect([&] { QTest::keyClicks(wizard_.EditInteger, "-12"); }),
        next(),
    });
    ASSERT_TRUE(other);
    EXPECT_EQ(textOf(host_.page->Lines.toVector()), "public class Other\n{\nint Width = -12;\n}");
}

TEST_F(WizardTest, AMissingTemplateEndsTheWizardAtOnce)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    // Named on the command line: the box, and the wizard is not shown at all.
    EXPECT_FALSE(wizard_.Execute(tree_.file("WIZARD/Gone.wiz")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("Gone.java"), std::string::npos);
    // Chosen from the list: the box, and the wizard closes.
    const bool done = run("", {
        expect([&] { wizard_.AppletList->setCurrentRow(2); }),
        next(),
        expect([&] { EXPECT_FALSE(wizard_.isVisible()); }),
    });
    EXPECT_FALSE(done);
    // The count covers both runs, so the second one added exactly one box.
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(host_.page, nullptr);

    // An empty list: Next does nothing.
    tree_.write("WIZARD/WIZARD.WIZ", "[Allfiles]\n");
    const bool empty = run("", {next(), expect([&] {
                                    EXPECT_EQ(wizard_.Page, 0);
                                    EXPECT_TRUE(wizard_.isVisible());
                                })});
    EXPECT_FALSE(empty);
}

// ---- the shipped templates

namespace {

class ProgramHost : public Host {};

// Returns the exit code of javac, 0 for success, and fills errors with its messages, or with
// nothing if they can't be read. The classes go into the scratch directory, and the removal
// warnings are off because java.applet is marked for removal in newer JDKs.
int compile(const testing_support::ScratchDir& work, const std::string& source, std::string& errors)
{
    const std::string errorFile = work.file("javac.err");
    const int exitCode = design_testing::runKitProgram(
        "javac", {"-encoding", "UTF-8", "-Xlint:-removal", "-d", work.file("classes"), source}, work.path(), errorFile);
    errors = platform::readFileBytes(errorFile).value_or("");
    return exitCode;
}

} // namespace

TEST(ShippedWizardTemplates, CompileAsTheyStandAndAsTheWizardLeavesThem)
{
    QApplication& app = testing_support::application();
    (void)app;
    const std::vector<std::string> names = wizard::TemplateNames(wizard::TemplateListFile());
    ASSERT_GE(names.size(), 2u);
    bool everyType = false;
    // The index doubles as the row in the window, which fills its list from the same TemplateNames
    // in the same order.
    for (size_t entry = 0; entry < names.size(); ++entry) {
        const wizard::TemplatePlace place =
            wizard::PlaceOfListEntry(wizard::TemplateSource(wizard::TemplateListFile(), names[entry]), wizard::TemplateDirectory());
        testing_support::ScratchDir work;
        std::string errors;
        EXPECT_EQ(compile(work, place.Directory + place.File, errors), 0) << names[entry] << "\n" << errors;

        std::vector<std::string> types;
        for (const auto& [property, type] : wizard::WizardFile(wizard::WizardFileOf(place)).Properties())
            types.push_back(type);
        everyType = everyType || (std::is_permutation(types.begin(), types.end(),
                                                      std::vector<std::string>{"String", "Integer", "Color", "Font"}.begin())
                                  && types.size() == 4);

        // Through every page with a text that needs escaping, bold italic Helvetica and a colour.
        ProgramHost host;
        TAppletwizard wizard(host);
        // Capturing by reference is sound because Execute blocks within this iteration while the
        // lambda runs.
        QTimer::singleShot(0, [&] {
            wizard.AppletList->setCurrentRow(static_cast<int>(entry));
            wizard.NextButtonClick();
            // Every input is set on every page, whatever its type, since the declaration takes
            // just the ones its type needs. The integer is left alone, so an Integer property must
            // bring a whole number as its preset to get past its page.
            while (wizard.isVisible()) {
                wizard.EditString->setText("A \"quoted\" \\ text");
                // Index 5 is green, counting from black at 0; the search for "Color.green;" below
                // relies on it.
                wizard.ColorButtons[5]->setChecked(true);
                wizard.RadioHelvetica->setChecked(true);
                wizard.CheckboxBold->setChecked(true);
                wizard.CheckboxItalic->setChecked(true);
                wizard.CheckboxPlain->setChecked(false);
                const int page = wizard.Page;
                wizard.NextButtonClick();
                // After the last page the number stays the same too, but the window is hidden.
                // Same page and still visible therefore means the input was refused, and rejecting
                // keeps the loop from spinning for ever.
                if (wizard.Page == page && wizard.isVisible()) {
                    ADD_FAILURE() << "page " << page << " of " << names[entry] << " does not go on";
                    wizard.reject();
                }
            }
        });
        ASSERT_TRUE(wizard.Execute("")) << names[entry];
        // Saved under a new name of the user's: the template's own name in a directory of theirs.
        work.write("mine/.keep", "");
        // The file name must stay, because javac wants a public class in a file of the same name.
        const std::string saved = work.file("mine/" + place.File);
        host.page->SaveWithBackup(saved, false);
        EXPECT_EQ(compile(work, saved, errors), 0) << names[entry] << "\n" << platform::readFileBytes(saved).value_or("") << errors;
        // This holds every shipped template to having at least one Color property.
        EXPECT_NE(platform::readFileBytes(saved).value_or("").find("Color.green;"), std::string::npos) << names[entry];
    }
    EXPECT_TRUE(everyType) << "no shipped template asks for all four types";
}
