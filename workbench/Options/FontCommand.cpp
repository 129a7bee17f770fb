#include "workbench/Options/FontCommand.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/PageControl.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace workbench {

namespace {

// The font with the style of a family that has the font's slant and the weight nearest to its
// own. The dialog finds a style by its name alone ("Normal" for an upright font) and takes the
// family's first style when no name matches, which for DejaVu Sans Mono is "Oblique".
QFont WithStyleOfFamily(QFont font, const QString& family)
{
    QString nearest;
    int distance = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, font.pointSize());
        if (candidate.italic() != font.italic())
            continue;
        const int weightDistance = std::abs(candidate.weight() - font.weight());
        if (weightDistance < distance) {
            distance = weightDistance;
            nearest = style;
        }
    }
    font.setFamily(family);
    font.setStyleName(nearest);
    return font;
}

} // namespace

std::optional<TEditorFont> QtFontChooser::ChooseFont(const TEditorFont& preset)
{
    QFontDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    // Setting the font fills the lists anew, now under the options. The dialog starts at the
    // family the editor really shows (a name like "Courier New" stands for another font here);
    // when it does not list that family it shows another one, and the style is then taken from
    // the family shown.
    QFont font = EditorFontOf(preset);
    font = WithStyleOfFamily(font, QFontInfo(font).family());
    dialog.setCurrentFont(font);
    dialog.setCurrentFont(WithStyleOfFamily(font, dialog.currentFont().family()));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return EditorFontRecord(dialog.selectedFont(), preset);
}

TEditorFont EditorFontRecord(const QFont& font, const TEditorFont& replaced)
{
    TEditorFont record;
    record.Color = replaced.Color;
    record.Name = font.family().toStdString();
    record.Size = font.pointSize() > 0 ? font.pointSize()
                                       : static_cast<int32_t>(std::lround(font.pixelSize() * 72.0 / 96.0));
    // The character height in pixels at 96 dots per inch, negative as the settings keep it.
    record.Height = -static_cast<int32_t>(std::lround(record.Size * 96.0 / 72.0));
    record.Pitch = TFontPitch::fpFixed;
    record.Bold = font.bold();
    record.Italic = font.italic();
    record.Underline = font.underline();
    record.Strikeout = font.strikeOut();
    return record;
}

void ChooseEditorFont(TTabform& pages, FontChooser& chooser)
{
    const std::optional<TEditorFont> chosen = chooser.ChooseFont(Init::GetFont());
    if (!chosen)
        return;
    const QFont font = EditorFontOf(*chosen);
    for (int32_t i = 0; i < pages.EditorCount(); ++i)
        if (auto* control = qobject_cast<TxEditorWidget*>(pages.GetEditorByIdent(i)->EditorView))
            control->ApplyFont(font);
    Init::SetFont(*chosen);
}

} // namespace workbench
