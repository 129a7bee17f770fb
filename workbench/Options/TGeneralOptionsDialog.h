#pragma once
// The general options dialog: the editor, the shrinking tool windows, the file types, auto-save
// and the design grid. OK applies the options to the main window and its pages at once, writes
// them to the settings and sends the grid to the visual designer; Cancel changes nothing.
#include "editor/settings/TVars.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace workbench {

class DesignerLink;
class TMainForm;

class TGeneralOptionsDialog : public QDialog {
    Q_OBJECT
public:
    TGeneralOptionsDialog(TMainForm& mainForm, DesignerLink& designer);

    QSpinBox* SpinEdit1;   // auto-save interval, minutes
    QLineEdit* Edit1;      // grid x
    QLineEdit* Edit2;      // grid y
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // CheckBox1 to CheckBox16 by name.
    QCheckBox* checkBox(const std::string& name) const;

    // Shows the main window's options; after OK applies, saves and sends them. True after OK.
    bool Execute();

    // The record the controls show.
    TGeneralOption FromControls() const;
    void ToControls(const TGeneralOption& options);

private:
    TMainForm& mainForm_;
    DesignerLink& designer_;
    std::vector<std::pair<bool TGeneralOption::*, QCheckBox*>> boxes_; // each box and its field
};

} // namespace workbench
