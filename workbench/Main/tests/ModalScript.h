#pragma once
// Scripts a modal window the code under test opens: once a modal window is up (a dialog's exec,
// a message box of Qt), the script runs on it from inside its event loop. The script must close
// it (accept, reject, a button's click).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace workbench::testing {

class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget*)> script) : script_(std::move(script))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || ran_)
                return;
            ran_ = true;
            timer_.stop();
            script_(modal);
        });
        timer_.start();
    }

    // True once the script has run.
    bool ran() const { return ran_; }

private:
    std::function<void(QWidget*)> script_;
    QTimer timer_;
    bool ran_ = false;
};

// The dialog of that type the script got.
template <typename Dialog>
Dialog* as(QWidget* modal)
{
    return qobject_cast<Dialog*>(modal);
}

} // namespace workbench::testing
