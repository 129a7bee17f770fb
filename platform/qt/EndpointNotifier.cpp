#include "platform/qt/EndpointNotifier.h"

#include <QSocketNotifier>

namespace platform {

EndpointNotifier::EndpointNotifier(QObject* parent)
    : QObject(parent), receiver_(std::make_unique<EndpointReceiver>())
{
    notifier_ = new QSocketNotifier(receiver_->fileDescriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndpointNotifier::takeWaitingMessages);
}

EndpointNotifier::~EndpointNotifier() = default;

void EndpointNotifier::takeWaitingMessages()
{
    // One record per emission, taken only when it is its turn: a handler that waits and pumps
    // events re-enters here and takes the later records itself, in order.
    while (auto message = receiver_->take())
        emit messageArrived(message->msg, message->wParam, message->lParam);
}

} // namespace platform
