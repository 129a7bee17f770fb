#include "workbench/Options/FontCommand.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/PageControl.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"

#include <QFontDialog>

#include <cmath>

namespace workbench {

std::optional<TEditorFont> QtFontChooser::ChooseFont(const TEditorFont& preset)
{
    QFontDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    // Setting the font fills the lists anew, now under the options.
    dialog.setCurrentFont(EditorFontOf(preset));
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
