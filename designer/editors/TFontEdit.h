#pragma once
// The font editor: name, style and size of a font property. Its result is the new value
// "java.awt.Font(" "name" "," style "," size ")", or an empty text when the user cancelled.
#include "designer/store/ObjectStore.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFontEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFontEdit(std::function<ObjectStore()> store = &ObjectStore::ForWorkbench, QWidget* parent = nullptr);

    QComboBox* ComboBox1; // name
    QLineEdit* Edit1;     // size
    QComboBox* ComboBox2; // style
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // The new value, or empty when cancelled. A stored value without name, style and size
    // cannot be shown: that is thrown as a failure and nothing changes.
    std::string Execute(const std::string& form, const std::string& cls, const std::string& name,
                        const std::string& property);

private:
    std::function<ObjectStore()> store_;
};
