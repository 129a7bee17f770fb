#pragma once
// A tool window beside the editor that shrinks to a strip while the mouse is elsewhere (Ghostwriter,
// bookmarks, find procedure, ASCII table; the object inspector shrinks the same way). It is
// placed 200 pixels left of the screen's right edge at its own height, and while it is shown its
// window-bar button and its item of the window menu are there.
#include "editor/tools/CursorProvider.h"
#include "editor/tools/ShrinkRule.h"
#include "editor/tools/ToolWindowHost.h"

#include <QWidget>

#include <optional>

class QTimer;

struct ShrinkingToolLayout {
    const char* ObjectName;
    const char* Caption;
    int32_t Width;
    int32_t Height;
    int32_t Top;              // place at creation: left ScreenWidth - 200, this top
    int32_t TimerInterval;    // ms
    const char* BarCaption;   // the window-bar button's caption
    const char* MenuItem;     // the window menu's item for the window
    // The general option that lets the window shrink; none: it always may.
    bool TGeneralOption::*ShrinkOption;
};

class ShrinkingToolWindow : public QWidget {
    Q_OBJECT
public:
    ShrinkingToolWindow(ToolWindowHost& host, const ShrinkingToolLayout& layout, QWidget* parent);

    QTimer* Timer1;
    // One tick of the shrinking timer.
    void Timer1Timer();
    // Where the mouse is read from; null: Qt's position.
    void SetCursorProvider(const CursorProvider* cursor);

    bool Shrunk() const { return rule_.Shrunk(); }
    // Becomes a strip at once (when its option lets it and it is not one yet).
    void Shrink();
    // Counts as not shrunk, whatever its size.
    void ForgetShrunk() { rule_.Forget(); }
    // Growing gives back the window's present size, height and width, from now on.
    void KeepSize();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Resize(const edtools::ToolRect& before, const edtools::ToolRect& after);
    bool ShrinkAllowed() const;
    QRect FrameKeepingSize();

    ToolWindowHost& host_;
    ShrinkingToolLayout layout_;
    edtools::ShrinkRule rule_;
    QtCursorProvider qtCursor_;
    const CursorProvider* cursor_;
    bool announced_ = false;
    std::optional<QSize> keptSize_;
};
