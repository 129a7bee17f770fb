#pragma once
// The strip along the main window's bottom edge with one button per shown tool window.
#include "workbench/Core/WindowMessages.h"

#include <QFrame>
#include <functional>
#include <vector>

namespace workbench {

class TTaskbutton;

class TWindowBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    static constexpr int kButtonTop = 3;
    static constexpr int kButtonHeight = 18;
    static constexpr int kMaxStep = 150;
    static constexpr int kGap = 5;

    struct Place {
        int left;
        int width;
        bool operator==(const Place&) const = default;
    };
    // Buttons side by side from the left: each gets the bar's width shared out, at most 150.
    static std::vector<Place> buttonPlaces(int barWidth, int buttonCount);

    // Placed in mainWindow, hidden; fits the main window's height through its messages.
    TWindowBar(QWidget* mainWindow, MessageTarget& mainWindowMessages);

    QWidget* MainWindow() const { return mainWindow_; }

    void AddWindow(QWidget* window, const QString& caption);
    void RemoveWindow(QWidget* window);
    void ArrangeButtons();
    void ShowBar();
    void HideBar();
    void PlaceButton(TTaskbutton* button, int left, int width);

    const std::vector<TTaskbutton*>& buttons() const { return buttons_; }

    // What the "Visual" button does: show the visual designer's window.
    void setShowVisualForm(std::function<void()> action) { showVisualForm_ = std::move(action); }
    void showVisualForm() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void removeButton(TTaskbutton* button);
    void postRecalcHeight();

    QWidget* mainWindow_;
    MessageTarget& messages_;
    std::vector<TTaskbutton*> buttons_;
    std::function<void()> showVisualForm_;
};

} // namespace workbench
