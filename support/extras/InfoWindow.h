#pragma once
// A modal window with a heading, a text and an OK button: the about and the what's-new window.
#include <QDialog>

namespace extras {

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    InfoWindow(QWidget* parent, const QString& caption, const QString& heading, const QString& text);
};

} // namespace extras
