/*
 * Connects the Help menu's item names, and one key, to the windows of the extras library. Attach
 * has to come before the commands are used, as it supplies the window they are shown for.
 */
#include "workbench/Help/HelpCommands.h"

#include "editor/settings/Init.h"
#include "support/extras/Extras.h"
#include "workbench/Core/FailureBox.h"
#include "workbench/Core/TMainForm.h"

#include <QKeySequence>
#include <QShortcut>

namespace workbench {

HelpCommands::HelpCommands()
{
    // The entries capture this object, so the table is usable only as long as the object lives.
    commands_ = CommandTable{
        {"Tipsandtricks1", [this] { Tipsandtricks1Click(); }},
        {"Whatsnew1", [this] { Whatsnew1Click(); }},
        {"HelpAboutItem", [this] { HelpAbout(); }},
        {"plomeEgg1", [this] { plomeEgg1Click(); }},
    };
}

void HelpCommands::Attach(TMainForm& mainForm)
{
    mainForm_ = &mainForm;
    // A second Attach replaces the shortcut; two with the same key would be ambiguous to Qt and
    // neither would fire activated.
    delete hiddenKey_;
    // Qt takes no key of a hidden item, so the key is a shortcut of the window itself.
    hiddenKey_ = new QShortcut(QKeySequence(QString::fromUtf8(kHiddenKey)), &mainForm);
    hiddenKey_->setObjectName(QStringLiteral("plomeEggKey"));
    QObject::connect(hiddenKey_, &QShortcut::activated, &mainForm,
                     [this] { RunReportingFailures(mainForm_, [this] { plomeEgg1Click(); }); });
}

void HelpCommands::Tipsandtricks1Click()
{
    Init::SetShowTutorial(extras::showTips(mainForm_));
}

void HelpCommands::Whatsnew1Click()
{
    extras::showNews(mainForm_);
}

void HelpCommands::HelpAbout()
{
    extras::showAbout(mainForm_);
}

void HelpCommands::plomeEgg1Click()
{
    extras::showGreeting(mainForm_);
}

} // namespace workbench
