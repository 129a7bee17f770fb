#pragma once
// Counts the events of one type that reach an object while the counter lives (watching the
// application: those that reach any object).
#include <QEvent>
#include <QObject>

namespace testing_support {

class EventCounter : public QObject {
public:
    EventCounter(QObject& watched, QEvent::Type type, int& count) : watched_(watched), type_(type), count_(count)
    {
        watched_.installEventFilter(this);
    }
    ~EventCounter() override { watched_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count_;
        return false;
    }

private:
    QObject& watched_;
    QEvent::Type type_;
    int& count_;
};

} // namespace testing_support
