// The applet launcher: the desktop's open command for .class files. It shows its status window,
// shows the class's applet in the applet viewer and ends 3.5 seconds later; the viewer stays.
#include "launcher/TLaunchermain.h"

#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::installQtPlatform();
    // Further arguments are ignored.
    launcher::TLaunchermain window(argc > 1 ? argv[1] : "");
    window.show();
    return QApplication::exec();
}
