// The Options menu on the real main window, offscreen, with scripted dialogs, boxes and scratch
// directories: the directories dialog, the language, the general options and the editor font.
#include "ProgramFixture.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/PageControl.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Options/OptionsCommands.h"
#include "workbench/Options/TGeneralOptionsDialog.h"
#include "workbench/Options/TSetDirs.h"
#include "workbench/Options/TSetLanguage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

std::string settingsBytes()
{
    return platform::readFileBytes(Init::SettingsFileName()).value_or("");
}

std::string general(const char* key)
{
    return platform::IniFile(Init::SettingsFileName()).readString("GENERAL", key, "<missing>");
}

struct ScriptedChoosers : PathChoosers {
    std::deque<std::string> directories;
    std::deque<std::string> programs;
    std::vector<std::string> programPresets;
    std::string BrowseDirectory() override { return next(directories); }
    std::string ChooseProgram(const std::string& current) override
    {
        programPresets.push_back(current);
        return next(programs);
    }
    static std::string next(std::deque<std::string>& answers)
    {
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct ScriptedFonts : FontChooser {
    std::optional<TEditorFont> answer;
    std::vector<TEditorFont> presets;
    std::optional<TEditorFont> ChooseFont(const TEditorFont& preset) override
    {
        presets.push_back(preset);
        return answer;
    }
};

class OptionsTest : public ProgramFixture {
protected:
    TSetDirs& setDirs() { return *concerns().Options().SetDirs(); }

    // Opens the directories dialog from the menu, lets the script fill it, and presses OK.
    void confirmDirectories(const std::function<void(TSetDirs&)>& fill)
    {
        ModalScript script([&](QWidget* modal) {
            auto* dialog = as<TSetDirs>(modal);
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            dialog->Button2->click();
        });
        run("Verzeichnisse1");
        EXPECT_TRUE(script.ran());
    }

    std::string kitA = files.file("kitA");
    std::string kitB = files.file("kitB");
    std::string outA = files.file("outA");
};

} // namespace

// The directories dialog: an unchanged kit asks nothing, another existing kit asks for the
// restart once, a missing output directory is created on OK and kept on Cancel, an emptied kit
// field keeps the kit, an output folder others may write is refused, and Cancel writes nothing.
TEST_F(OptionsTest, DirectoriesDialog)
{
    for (const std::string& dir : {kitA, kitB, outA})
        fs::create_directories(dir);
    Vars->Dirs.JAVAC_PATH = kitA;
    Vars->Dirs.OUT_PATH = outA;

    confirmDirectories([](TSetDirs&) {});
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(platform::IniFile(Init::SettingsFileName()).readSection("DIRS").size(), 5u);
    EXPECT_EQ(Init::GetDirs().JAVAC_PATH, kitA);

    confirmDirectories([&](TSetDirs& dialog) { dialog.Edit1->setText(QString::fromStdString(kitB)); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_PLEASERESTART));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ATTENTION));
    EXPECT_EQ(Vars->Dirs.JAVAC_PATH, kitB);
    EXPECT_EQ(Init::GetDirs().JAVAC_PATH, kitB);

    const std::string newOut = files.file("newOut");
    boxes.clear();
    boxes.script({platform::IDCANCEL});
    confirmDirectories([&](TSetDirs& dialog) { dialog.Edit3->setText(QString::fromStdString(newOut)); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, newOut + ": " + notices::messageText(notices::ER_M_CREATEDIR));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_OKCANCEL);
    EXPECT_FALSE(fs::exists(newOut));
    EXPECT_EQ(Init::GetDirs().OUT_PATH, outA);

    boxes.clear();
    boxes.script({platform::IDOK});
    confirmDirectories([&](TSetDirs& dialog) {
        dialog.Edit1->clear();
        dialog.Edit3->setText(QString::fromStdString(newOut));
        dialog.Edit5->setText(QStringLiteral("/reference/help"));
    });
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(fs::is_directory(newOut));
    const TDirectories stored = Init::GetDirs();
    EXPECT_EQ(stored.OUT_PATH, newOut);
    EXPECT_EQ(stored.JAVAC_PATH, kitB);
    EXPECT_EQ(stored.ZANTRIVER_PATH, "/reference/help");

    // An output folder that every user may write is not taken: the box says so.
    const std::string shared = files.file("shared");
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    boxes.clear();
    confirmDirectories([&](TSetDirs& dialog) { dialog.Edit3->setText(QString::fromStdString(shared)); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("The class output folder " + shared + " is not used: every user can write into " +
                                              shared + ". ", 0), 0u)
        << boxes.shown()[0].text;
    EXPECT_EQ(Vars->Dirs.OUT_PATH, newOut);
    EXPECT_EQ(Init::GetDirs().OUT_PATH, newOut);

    // Cancel: the fields changed, nothing written.
    const std::string before = settingsBytes();
    ModalScript cancel([&](QWidget* modal) {
        auto* dialog = as<TSetDirs>(modal);
        dialog->Edit1->setText(QString::fromStdString(kitA));
        dialog->Button1->click();
    });
    run("Verzeichnisse1");
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(Vars->Dirs.JAVAC_PATH, kitB);
}

// Paths typed relative (also "~" and "~/...") are stored absolute, taken from the home
// directory: a directory to be made is offered and made there; a bare browser name stays a
// command of PATH; absolute paths are kept as typed.
TEST_F(OptionsTest, RelativeDirectoriesAreStoredFromTheHomeDirectory)
{
    const std::string home = files.file("home");
    testing_support::ScopedVariables homeVariable("HOME", home);
    for (const char* dir : {"home/kits/k17", "home/OUTPUT", "home/made", "elsewhere"})
        fs::create_directories(files.file(dir));

    struct Case {
        QLineEdit* TSetDirs::*field;
        std::string typed;
        std::string TDirectories::*setting;
        std::string stored;
    };
    const Case cases[] = {
        {&TSetDirs::Edit3, "relout", &TDirectories::OUT_PATH, home + "/relout"},
        {&TSetDirs::Edit3, "~/OUTPUT", &TDirectories::OUT_PATH, home + "/OUTPUT"},
        {&TSetDirs::Edit3, "./made/../made/", &TDirectories::OUT_PATH, home + "/made"},
        {&TSetDirs::Edit3, "~", &TDirectories::OUT_PATH, home},
        {&TSetDirs::Edit3, files.file("elsewhere"), &TDirectories::OUT_PATH, files.file("elsewhere")},
        {&TSetDirs::Edit1, "kits/k17", &TDirectories::JAVAC_PATH, home + "/kits/k17"},
        {&TSetDirs::Edit5, "~/reference", &TDirectories::ZANTRIVER_PATH, home + "/reference"},
        {&TSetDirs::Edit4, "bin/browser", &TDirectories::NETSCAPE_PATH, home + "/bin/browser"},
        {&TSetDirs::Edit4, "firefox", &TDirectories::NETSCAPE_PATH, "firefox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        boxes.script({platform::IDOK});
        confirmDirectories([&](TSetDirs& dialog) { (dialog.*c.field)->setText(QString::fromStdString(c.typed)); });
        EXPECT_EQ(Vars->Dirs.*c.setting, c.stored);
        EXPECT_EQ(Init::GetDirs().*c.setting, c.stored);
    }
    // The directory offered for creation is the one under home, and it is made there.
    EXPECT_TRUE(fs::is_directory(home + "/relout"));
    boxes.clear();
    boxes.script({platform::IDCANCEL});
    confirmDirectories([&](TSetDirs& dialog) { dialog.Edit3->setText("another"); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, home + "/another: " + notices::messageText(notices::ER_M_CREATEDIR));
}

// The directories dialog gives Linux advice in both languages: Linux example paths, JDK 17, no
// warning about blanks (they work here), and every note in the language chosen.
TEST_F(OptionsTest, DirectoriesDialogGivesLinuxAdvice)
{
    struct Case {
        int language;
        std::string kitVersion;
    };
    const Case cases[] = {
        {1, "Hinweis: Meridole ist für JDK 17 gemacht und arbeitet nicht mit früheren Versionen."},
        {2, "Note: Meridole is made for JDK 17, it will not work with earlier versions."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        TSetDirs& dialog = setDirs();
        std::string all;
        for (QLabel* label : {dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label4, dialog.Label5, dialog.Label6,
                              dialog.Label7})
            all += label->text().toStdString() + "\n";
        for (const char* windows : {"C:", "c:", "\\", ".EXE", "JDK1", "JDK111", "program files", "spaces"})
            EXPECT_EQ(all.find(windows), std::string::npos) << windows << " in\n" << all;
        EXPECT_NE(dialog.Label1->text().toStdString().find("/usr/lib/jvm/java-17-openjdk-amd64"), std::string::npos);
        EXPECT_NE(dialog.Label3->text().toStdString().find("~/OUTPUT"), std::string::npos);
        EXPECT_EQ(dialog.Label7->text().toStdString(), c.kitVersion);
    }
    // The notes follow the language.
    useLanguage(1);
    const QString german = setDirs().Label2->text() + setDirs().Label6->text();
    useLanguage(2);
    EXPECT_NE(setDirs().Label2->text() + setDirs().Label6->text(), german);
}

// The browse buttons take a chosen path and keep the field when the chooser is cancelled.
TEST_F(OptionsTest, BrowseButtonsFillTheirFields)
{
    ScriptedChoosers choosers;
    setDirs().SetPathChoosers(&choosers);
    choosers.directories = {"/chosen/kit", "", "/chosen/help"};
    choosers.programs = {"/usr/bin/firefox"};
    setDirs().Edit1->setText("kit");
    setDirs().Edit3->setText("out");
    setDirs().Edit4->setText("/old/browser");
    setDirs().BitBtn1->click();
    setDirs().BitBtn3->click();
    setDirs().BitBtn5->click();
    setDirs().BitBtn4->click();
    EXPECT_EQ(setDirs().Edit1->text(), "/chosen/kit");
    EXPECT_EQ(setDirs().Edit3->text(), "out");
    EXPECT_EQ(setDirs().Edit5->text(), "/chosen/help");
    EXPECT_EQ(setDirs().Edit4->text(), "/usr/bin/firefox");
    EXPECT_EQ(choosers.programPresets, std::vector<std::string>{"/old/browser"});
    setDirs().SetPathChoosers(nullptr);
}

// German chosen: the setting is 1, and the menus, the message boxes and the dialogs speak German
// at once; Cancel changes nothing.
TEST_F(OptionsTest, LanguageDialog)
{
    ASSERT_EQ(Init::GetLanguage(), 2);
    EXPECT_EQ(form().menu("Options1")->title(), "&Options");
    ModalScript german([&](QWidget* modal) {
        auto* dialog = as<TSetLanguage>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->RadioButton1->isChecked());
        EXPECT_EQ(dialog->windowTitle(), "Options | language");
        dialog->RadioButton2->setChecked(true);
        dialog->OKBtn->click();
    });
    run("Sprache1");
    ASSERT_TRUE(german.ran());
    EXPECT_EQ(Init::GetLanguage(), 1);
    EXPECT_EQ(Vars->Language, 1);
    EXPECT_EQ(form().menu("Options1")->title(), "&Optionen");
    EXPECT_EQ(form().item("Allgemeine1")->text(), "&Allgemeine...");
    EXPECT_EQ(form().item("Ausschneiden1")->statusTip().toStdString(),
              "Markierten Text Ausschneiden und in die Zwischenablage kopieren.");
    EXPECT_EQ(setDirs().windowTitle(), "Optionen | Verzeichnisse");
    EXPECT_EQ(concerns().Options().SetLanguage()->windowTitle(), "Optionen | Sprache");
    EXPECT_EQ(concerns().Options().SetLanguage()->RadioButton2->text(), "Deutsch");
    Vars->Dirs.NETSCAPE_PATH = files.file("no-browser");
    run("Netscape1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "HTML-Browser nicht gefunden. Wählen Sie Optionen | Verzeichnisse.");

    const std::string before = settingsBytes();
    ModalScript cancel([&](QWidget* modal) {
        auto* dialog = as<TSetLanguage>(modal);
        EXPECT_TRUE(dialog->RadioButton2->isChecked());
        dialog->RadioButton1->setChecked(true);
        dialog->CancelBtn->click();
    });
    run("Sprache1");
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(form().menu("Options1")->title(), "&Optionen");
}

// OK applies the options at once (window height, pages, auto-save timer), writes them, and
// sends the grid to the designer; the auto-save boxes are kept apart from each other and from
// the file types; an emptied grid field keeps its step.
TEST_F(OptionsTest, GeneralOptionsApplySaveAndSendTheGrid)
{
    TEditor* page = openPage(files.write("Page.java", "class Page {}\n"));
    form().WasActivated = true;
    ASSERT_TRUE(page->xEditor->ShowLineNumbers());
    ModalScript script([&](QWidget* modal) {
        auto* dialog = as<TGeneralOptionsDialog>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->checkBox("CheckBox6")->isChecked());
        EXPECT_EQ(dialog->SpinEdit1->value(), 10);
        dialog->checkBox("CheckBox6")->setChecked(false);  // window bar
        dialog->checkBox("CheckBox7")->setChecked(false);  // line numbers
        dialog->checkBox("CheckBox14")->setChecked(true);  // auto-save outside projects
        dialog->checkBox("CheckBox15")->setChecked(false); // grid
        dialog->SpinEdit1->setValue(5);
        dialog->Edit1->setText("12");
        dialog->Edit2->clear();
        dialog->OKBtn->click();
    });
    run("Allgemeine1");
    ASSERT_TRUE(script.ran());

    EXPECT_EQ(general("Showtaskswitch"), "0");
    EXPECT_EQ(general("Showlinenumbers"), "0");
    EXPECT_EQ(general("AutoSaveNonProject"), "1");
    EXPECT_EQ(general("AutoSaveProject"), "0");
    EXPECT_EQ(general("AssociateQNP"), "1");
    EXPECT_EQ(general("AutoSaveInterval"), "5");
    EXPECT_EQ(general("designGridX"), "12");
    EXPECT_EQ(general("designGridY"), "8");
    EXPECT_EQ(form().height(), TMainForm::heightFor(false, true));
    EXPECT_FALSE(page->xEditor->ShowLineNumbers());
    EXPECT_TRUE(form().AutoSaveTimer->isActive());
    EXPECT_EQ(form().AutoSaveTimer->interval(), 5 * 60000);
    EXPECT_EQ(designer.calls, std::vector<std::string>{"SetGrid:0:12:8"});

    // Cancel: nothing changes.
    const std::string before = settingsBytes();
    ModalScript cancel([&](QWidget* modal) {
        auto* dialog = as<TGeneralOptionsDialog>(modal);
        EXPECT_FALSE(dialog->checkBox("CheckBox6")->isChecked());
        dialog->checkBox("CheckBox6")->setChecked(true);
        dialog->CancelBtn->click();
    });
    run("Allgemeine1");
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_FALSE(form().Options.Showtaskswitch);
    EXPECT_EQ(designer.calls.size(), 1u);
}

// The grid fields take digits only, typed or pasted.
TEST_F(OptionsTest, GridFieldsTakeDigitsOnly)
{
    TGeneralOptionsDialog& dialog = *concerns().Options().GeneralOptionsDialog();
    dialog.Edit1->clear();
    QTest::keyClicks(dialog.Edit1, "a1-b2 ");
    EXPECT_EQ(dialog.Edit1->text(), "12");
    QGuiApplication::clipboard()->setText("3x");
    dialog.Edit1->paste();
    EXPECT_EQ(dialog.Edit1->text(), "12");
    QGuiApplication::clipboard()->setText("34");
    dialog.Edit1->paste();
    EXPECT_EQ(dialog.Edit1->text(), "1234");
}

// The font command gives every page the chosen font and stores it; the Qt dialog offers
// fixed-pitch fonts only, and its Cancel changes neither the pages nor the settings.
TEST_F(OptionsTest, EditorFont)
{
    TEditor* first = openPage(files.write("A.java", "class A {}\n"));
    TEditor* second = openPage(files.write("B.java", "class B {}\n"));
    const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();

    ScriptedFonts fonts;
    TEditorFont chosen;
    chosen.Name = family.toStdString();
    chosen.Size = 14;
    chosen.Bold = true;
    fonts.answer = chosen;
    concerns().Options().SetFontChooser(&fonts);
    run("Schriftart1");
    ASSERT_EQ(fonts.presets.size(), 1u);
    EXPECT_EQ(fonts.presets[0], TEditorFont());
    for (TEditor* page : {first, second}) {
        const QFont& font = static_cast<TxEditorWidget*>(page->EditorView)->EditorFont();
        EXPECT_EQ(font.family(), family);
        EXPECT_EQ(font.pointSize(), 14);
        EXPECT_TRUE(font.bold());
    }
    EXPECT_EQ(Init::GetFont(), chosen);

    concerns().Options().SetFontChooser(nullptr);
    const auto before = platform::IniFile(Init::SettingsFileName()).readSectionPairs("FONT");
    ModalScript cancel([&](QWidget* modal) {
        auto* dialog = as<QFontDialog>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFontDialog::MonospacedFonts));
        // The first list of the dialog is the list of families.
        const auto lists = dialog->findChildren<QListView*>();
        ASSERT_FALSE(lists.isEmpty());
        QAbstractItemModel* families = lists.front()->model();
        ASSERT_GT(families->rowCount(), 0);
        for (int row = 0; row < families->rowCount(); ++row) {
            const QString name = families->index(row, 0).data().toString();
            EXPECT_TRUE(QFontDatabase::isFixedPitch(name)) << name.toStdString();
        }
        dialog->reject();
    });
    run("Schriftart1");
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(platform::IniFile(Init::SettingsFileName()).readSectionPairs("FONT"), before);
    EXPECT_EQ(static_cast<TxEditorWidget*>(first->EditorView)->EditorFont().pointSize(), 14);
}

// The font dialog starts at the style the editor shows, so OK after changing only the size keeps
// the editor's slant and weight, in a family whose first style is slanted (DejaVu Sans Mono:
// "Oblique", "Book", ...) as in one whose styles are named otherwise. A stored name that stands
// for another family starts the dialog at the family the editor really shows.
TEST_F(OptionsTest, FontDialogKeepsTheStyleWhenOnlyTheSizeChanges)
{
    TEditor* page = openPage(files.write("A.java", "class A {}\n"));
    struct Case {
        const char* family;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {"DejaVu Sans Mono", false, false}, {"DejaVu Sans Mono", true, false},
        {"DejaVu Sans Mono", false, true},  {"DejaVu Sans Mono", true, true},
        {"Liberation Mono", false, false},  {"Liberation Mono", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        TEditorFont stored;
        stored.Name = c.family;
        stored.Size = 10;
        stored.Bold = c.bold;
        stored.Italic = c.italic;
        Init::SetFont(stored);
        ModalScript onlySize([&](QWidget* modal) {
            auto* dialog = as<QFontDialog>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentFont().italic(), c.italic);
            // The lists of the dialog: families, styles, sizes.
            const auto lists = dialog->findChildren<QListView*>();
            ASSERT_EQ(lists.size(), 3);
            QAbstractItemModel* sizes = lists[2]->model();
            const QModelIndexList fourteen = sizes->match(sizes->index(0, 0), Qt::DisplayRole, QStringLiteral("14"));
            ASSERT_FALSE(fourteen.isEmpty());
            lists[2]->setCurrentIndex(fourteen.front());
            dialog->accept();
        });
        run("Schriftart1");
        ASSERT_TRUE(onlySize.ran());
        const TEditorFont chosen = Init::GetFont();
        EXPECT_EQ(chosen.Name, c.family);
        EXPECT_EQ(chosen.Size, 14);
        EXPECT_EQ(chosen.Italic, c.italic);
        EXPECT_EQ(chosen.Bold, c.bold);
        const QFont& shown = static_cast<TxEditorWidget*>(page->EditorView)->EditorFont();
        EXPECT_EQ(shown.italic(), c.italic);
        EXPECT_EQ(shown.pointSize(), 14);
    }

    // "Courier New" is shown in another family here; the dialog starts upright at that family.
    TEditorFont alias;
    alias.Name = "Courier New";
    Init::SetFont(alias);
    const QString real = QFontInfo(EditorFontOf(alias)).family();
    ModalScript keep([&](QWidget* modal) {
        auto* dialog = as<QFontDialog>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentFont().family().toStdString(), real.toStdString());
        dialog->accept();
    });
    run("Schriftart1");
    ASSERT_TRUE(keep.ran());
    EXPECT_FALSE(Init::GetFont().Italic);
    EXPECT_FALSE(Init::GetFont().Bold);
}
