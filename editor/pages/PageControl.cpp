#include "editor/pages/PageControl.h"

#include <QWidget>

#include <memory>

namespace {

// Holds a control without a window of its own.
class ControlHost : public QWidget {
public:
    explicit ControlHost(QWidget* parent) : QWidget(parent) {}
    TxEditor editor;
};

} // namespace

PageControl CreatePageControl(QWidget* page)
{
    auto* host = new ControlHost(page);
    return {&host->editor, host};
}
