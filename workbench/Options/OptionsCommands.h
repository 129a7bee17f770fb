#pragma once
// The Options menu as far as it belongs to the main window: the general options, the
// directories, the language and the editor font.
// Its dialogs are made in the program's form creation order; the commands need the pages
// window for the font, which comes later.
#include "workbench/Core/CommandTable.h"
#include "workbench/Options/FontCommand.h"

#include <QPointer>

#include <functional>
#include <memory>

class TTabform;

namespace workbench {

class DesignerLink;
class TGeneralOptionsDialog;
class TMainForm;
class TSetDirs;
class TSetLanguage;

class OptionsCommands {
public:
    explicit OptionsCommands(DesignerLink& designer);
    ~OptionsCommands();

    // The dialogs, owned by the main window (the form registry frees them first).
    TSetDirs* CreateSetDirs(TMainForm& mainForm, std::function<void(int)> openHelpContext);
    TSetLanguage* CreateSetLanguage(TMainForm& mainForm, std::function<void()> updateLanguage);
    TGeneralOptionsDialog* CreateGeneralOptionsDialog(TMainForm& mainForm);
    // The main window (owner of the font dialog) and the pages window, once it exists.
    void Attach(TMainForm& mainForm, TTabform& pages);

    TSetDirs* SetDirs() const;
    TSetLanguage* SetLanguage() const;
    TGeneralOptionsDialog* GeneralOptionsDialog() const;

    // Replace the font dialog (tests script it); null restores it.
    void SetFontChooser(FontChooser* chooser);

    void Allgemeine1Click();
    void Verzeichnisse1Click();
    void Sprache1Click();
    void Schriftart1Click();

    // The directories dialog; false while it does not exist.
    bool SetDirsStart();
    // The texts of the directories and language dialogs.
    void UpdateLanguage(int language);

    const CommandTable& Commands() const { return commands_; }

private:
    DesignerLink& designer_;
    QPointer<TSetDirs> setDirs_;
    QPointer<TSetLanguage> setLanguage_;
    QPointer<TGeneralOptionsDialog> generalOptions_;
    QPointer<TTabform> pages_;
    std::unique_ptr<QtFontChooser> qtFonts_;
    FontChooser* fonts_ = nullptr;
    CommandTable commands_;
};

} // namespace workbench
