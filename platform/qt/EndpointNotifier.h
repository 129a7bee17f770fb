#pragma once
// An endpoint whose messages arrive in the Qt event loop of the thread that made it.
//
// Each record becomes one emission of messageArrived, in order. Records are delivered by any
// event processing, also by QCoreApplication::processEvents() inside the polling waits of the
// workbench, so a handler may itself wait and receive further messages.
#include "platform/Endpoint.h"

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace platform {

class EndpointNotifier : public QObject {
    Q_OBJECT
public:
    // Creates the endpoint; throws EndpointError when it cannot.
    explicit EndpointNotifier(QObject* parent = nullptr);
    ~EndpointNotifier() override;

    // The id that other processes post to (stored as the "window handle").
    EndpointId id() const { return receiver_->id(); }

signals:
    void messageArrived(quint32 msg, quint32 wParam, quint32 lParam);

private:
    void takeWaitingMessages();

    std::unique_ptr<EndpointReceiver> receiver_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
