#pragma once
// The one QApplication of a widget test program, made on first use and kept to the end
// (never destroyed, so no Qt object outlives it at exit).
#include <QApplication>

namespace workbench::testing {

inline QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "workbench-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace workbench::testing
