#pragma once
// Shows one tip at a time, with a choice whether the window comes again at the next start.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;

namespace extras {

class TipsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TipsWindow(QWidget* parent, int firstTip = 0);

    bool showAgain() const;
    int currentTip() const { return current_; }
    static const QStringList& tips();

private:
    void showTip(int index);

    QLabel* tipLabel_;
    QCheckBox* showAgainBox_;
    int current_ = 0;
};

} // namespace extras
