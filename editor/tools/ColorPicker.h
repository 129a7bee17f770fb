#pragma once
// The colour picker of the colours dialog: Qt's colour dialog, or a script in tests. Colours
// are Windows colour values (0x00BBGGRR) on both sides; nothing when the user cancels.
#include <cstdint>
#include <optional>

class QWidget;

class ColorPicker {
public:
    virtual ~ColorPicker() = default;
    virtual std::optional<int32_t> ChooseColor(QWidget* parent, int32_t initial) = 0;
};

class QtColorPicker : public ColorPicker {
public:
    std::optional<int32_t> ChooseColor(QWidget* parent, int32_t initial) override;
};
