#pragma once
// The one QApplication of a test program. It is never destroyed: Qt's own statics are gone by
// the time static objects end, and a second application object is not allowed.
#include <QApplication>

namespace testing_support {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace testing_support
