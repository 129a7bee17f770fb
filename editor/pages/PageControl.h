#pragma once
// The editor control of a page (the widget that shows the control model), and the editor font
// of the settings as a font of the toolkit.
#include "editor/control/qt/TxEditorWidget.h"
#include "editor/settings/Init.h"

#include <QFont>

// The control of a page: a child of the page.
TxEditorWidget* CreatePageControl(QWidget* page);

// The settings' editor font; the cells of the control need a fixed pitch, so a family the
// system lacks falls back to a monospace one.
QFont EditorFontOf(const TEditorFont& entry);
