/*
 * Binds the menu item names to handlers that open the options dialogs or the font chooser. The
 * Create methods make the main window the Qt parent of each new dialog and keep only a QPointer,
 * which turns null once the dialog is destroyed, so the handlers test their target first and do
 * nothing without one. Attach supplies what the font command needs, and UpdateLanguage passes a
 * language number on to the directories and language dialogs.
 */
#include "workbench/Options/OptionsCommands.h"

#include "editor/pages/TTabform.h"
#include "workbench/Core/DesignerLink.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Options/TGeneralOptionsDialog.h"
#include "workbench/Options/TSetDirs.h"
#include "workbench/Options/TSetLanguage.h"

namespace workbench {

OptionsCommands::OptionsCommands(DesignerLink& designer) : designer_(designer)
{
    commands_ = CommandTable{
        {"Allgemeine1", [this] { Allgemeine1Click(); }},
        {"Verzeichnisse1", [this] { Verzeichnisse1Click(); }},
        {"Sprache1", [this] { Sprache1Click(); }},
        {"Schriftart1", [this] { Schriftart1Click(); }},
    };
}

OptionsCommands::~OptionsCommands() = default;

TSetDirs* OptionsCommands::CreateSetDirs(TMainForm& mainForm, std::function<void(int)> openHelpContext)
{
    setDirs_ = new TSetDirs(&mainForm, std::move(openHelpContext));
    return setDirs_;
}

TSetLanguage* OptionsCommands::CreateSetLanguage(TMainForm& mainForm, std::function<void()> updateLanguage)
{
    setLanguage_ = new TSetLanguage(&mainForm, std::move(updateLanguage));
    return setLanguage_;
}

TGeneralOptionsDialog* OptionsCommands::CreateGeneralOptionsDialog(TMainForm& mainForm)
{
    generalOptions_ = new TGeneralOptionsDialog(mainForm, designer_);
    return generalOptions_;
}

TSetDirs* OptionsCommands::SetDirs() const
{
    return setDirs_;
}

TSetLanguage* OptionsCommands::SetLanguage() const
{
    return setLanguage_;
}

TGeneralOptionsDialog* OptionsCommands::GeneralOptionsDialog() const
{
    return generalOptions_;
}

void OptionsCommands::Attach(TMainForm& mainForm, TTabform& pages)
{
    pages_ = &pages;
    // A chooser set before this call differs from the held QtFontChooser and stays in use. The
    // test has to come before the next line, which destroys the old QtFontChooser: after that,
    // fonts_ could no longer be compared with it.
    const bool scripted = fonts_ && fonts_ != qtFonts_.get();
    qtFonts_ = std::make_unique<QtFontChooser>(&mainForm);
    if (!scripted)
        fonts_ = qtFonts_.get();
}

void OptionsCommands::SetFontChooser(FontChooser* chooser)
{
    // Null before Attach leaves fonts_ null too, as qtFonts_ is still empty, and Schriftart1Click
    // then does nothing.
    fonts_ = chooser ? chooser : qtFonts_.get();
}

void OptionsCommands::Allgemeine1Click()
{
    if (generalOptions_)
        generalOptions_->Execute();
}

void OptionsCommands::Verzeichnisse1Click()
{
    SetDirsStart();
}

void OptionsCommands::Sprache1Click()
{
    if (setLanguage_)
        setLanguage_->Start();
}

void OptionsCommands::Schriftart1Click()
{
    if (pages_ && fonts_)
        ChooseEditorFont(*pages_, *fonts_);
}

bool OptionsCommands::SetDirsStart()
{
    if (!setDirs_)
        return false;
    setDirs_->Start();
    return true;
}

void OptionsCommands::UpdateLanguage(int language)
{
    if (setDirs_)
        setDirs_->SetLanguage(language);
    if (setLanguage_)
        setLanguage_->SetLanguage(language);
}

} // namespace workbench
