#pragma once
// Tovrine's window: the user sets up a scroller applet; Create hands its source to the
// workbench as a new editor page named <directory>/<class>.java.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QSpinBox;

namespace tovrine {

class TickerPreview;

class ScrollerWindow : public QDialog {
    Q_OBJECT
public:
    using Poster = std::function<bool(uint32_t endpoint)>;

    ScrollerWindow(std::string addonDirectory, uint32_t endpoint, Poster post);

    // Writes the answer and tells the workbench; false (with a message) when the input is
    // not usable or the answer cannot be written.
    bool create();

private:
    void chooseDirectory();

    std::string addonDirectory_;
    uint32_t endpoint_;
    Poster post_;
    QLineEdit* text_;
    QLineEdit* className_;
    QLineEdit* directory_;
    QSpinBox* step_;
    QSpinBox* delay_;
    TickerPreview* preview_;
};

} // namespace tovrine
