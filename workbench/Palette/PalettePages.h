#pragma once
// The user pages of the main window's palette page control: one page per page of the settings,
// after the fixed pages, each with 20 bean buttons of 25 x 25 pixels; button i stands for the
// i-th bean class of the page (glyph and hint), the others stay empty. A left click on a bean
// asks the visual designer for that bean; a right click adds a class chosen in userlib to the
// clicked button's page. Pages are rebuilt whole after every change.
#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QToolButton;
class QWidget;

namespace workbench {

class ClassFileDialog;
class DesignerLink;
class TMainForm;

class PalettePages : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtonsPerPage = 20;
    static constexpr int kButtonSize = 25;

    PalettePages(TMainForm& mainForm, DesignerLink& designer, ClassFileDialog& classFiles);

    // Rebuilds every user page from the settings (making the default page when there is none).
    void BuildPalettes();
    // Removes the user pages; the fixed pages stay.
    void FreePalettePages();
    void BuildPalettePage(const std::string& page);
    // A mouse button pressed on a bean button.
    void PaletteButtonMouseDown(QToolButton& button, Qt::MouseButton which);

    // The class of a file chosen in userlib; nothing when cancelled or outside userlib.
    std::optional<std::string> ChooseUserlibClass();
    static std::string Userlib();

    // The user page of that name, and the name of a user page.
    QWidget* Page(const std::string& name) const;
    static std::string PageName(const QWidget& page);
    // The bean buttons of a user page, from the left.
    static std::vector<QToolButton*> Buttons(const QWidget& page);

private:
    TMainForm& mainForm_;
    DesignerLink& designer_;
    ClassFileDialog& classFiles_;
};

} // namespace workbench
