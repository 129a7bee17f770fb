#pragma once
// The editor control of a page and the widget that shows it.
#include "editor/control/TxEditor.h"

class QWidget;

struct PageControl {
    TxEditor* Editor = nullptr; // owned by View
    QWidget* View = nullptr;    // a child of the page
};

PageControl CreatePageControl(QWidget* page);
