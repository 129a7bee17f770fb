#pragma once
// Asks for the short name of a new bookmark. The texts follow the interface language as it
// stood when the dialog was made.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace pickers {

class TGetBookMarkName : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 17;

    explicit TGetBookMarkName(QWidget* owner);

    // Shows the dialog with defaultName filled in; the entered name, or empty when cancelled.
    std::string execute(const std::string& defaultName);

private:
    QLabel* label1_;
    QLineEdit* edit1_;
};

} // namespace pickers
