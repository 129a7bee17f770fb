#pragma once
// Where the mouse is on the screen, for the shrinking tool windows: Qt's cursor position, or one
// a test puts in. Nothing when it cannot be read (no screen).
#include <QPoint>

#include <optional>

class CursorProvider {
public:
    virtual ~CursorProvider() = default;
    virtual std::optional<QPoint> CursorPosition() const = 0;
};

class QtCursorProvider : public CursorProvider {
public:
    std::optional<QPoint> CursorPosition() const override;
};
