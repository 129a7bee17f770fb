#pragma once
// The editor font command: the font dialog offers fixed-pitch fonts only, preset with the font
// of the settings; OK gives every open page the chosen font and stores it, Cancel changes
// nothing. The compiler output keeps its font.
#include "editor/settings/Init.h"

#include <QFont>

#include <optional>

class QWidget;
class TTabform;

namespace workbench {

class FontChooser {
public:
    virtual ~FontChooser() = default;
    // The chosen font; nothing when the user cancelled.
    virtual std::optional<TEditorFont> ChooseFont(const TEditorFont& preset) = 0;
};

class QtFontChooser : public FontChooser {
public:
    explicit QtFontChooser(QWidget* owner) : owner_(owner) {}
    std::optional<TEditorFont> ChooseFont(const TEditorFont& preset) override;

private:
    QWidget* owner_;
};

// The settings record of a font of the toolkit; colour taken over from the record it replaces.
TEditorFont EditorFontRecord(const QFont& font, const TEditorFont& replaced);

// The command itself.
void ChooseEditorFont(TTabform& pages, FontChooser& chooser);

} // namespace workbench
