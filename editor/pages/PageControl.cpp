#include "editor/pages/PageControl.h"

TxEditorWidget* CreatePageControl(QWidget* page)
{
    auto* control = new TxEditorWidget(page);
    control->setObjectName("xEditor");
    return control;
}

QFont EditorFontOf(const TFontSpec& spec)
{
    QFont font(QString::fromStdString(spec.Name));
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFixedPitch(true);
    if (spec.Size > 0)
        font.setPointSize(spec.Size);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setStrikeOut(spec.Strikeout);
    return font;
}
