/*
 * Shows dialogs and a message box on top of the program's main window. initialize stores that
 * window, and the show functions ask ownerOr for their parent at each call. The dialogs live on
 * the stack: exec() blocks until the user closes them, and they are gone when the function
 * returns.
 */
#include "support/extras/Extras.h"

#include "platform/MessageBox.h"
#include "support/extras/InfoWindow.h"
#include "support/extras/TipsWindow.h"

#include <QPointer>
#include <QWidget>

namespace extras {

namespace {

// The QPointer turns null by itself when the window is destroyed, so a later call gets no parent
// instead of a dangling pointer.
QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* ownerOr(QWidget* parent)
{
    // With neither a parent nor a living main window this is null, and the dialog opens without an
    // owner.
    return parent ? parent : mainWindow().data();
}

} // namespace

void initialize(QWidget* window)
{
    mainWindow() = window;
}

void serversStarted()
{
}

bool showTips(QWidget* parent)
{
    // Each showing starts with the next tip, so a daily start does not repeat itself.
    static int nextTip = 0;
    TipsWindow window(ownerOr(parent), nextTip++);
    window.exec();
    // The window still exists after exec(), so its check box can be read however the user closed
    // it.
    return window.showAgain();
}

void showAbout(QWidget* parent)
{
    // The adjacent literals are joined at compile time, so MERIDOLE_VERSION must itself be a
    // string literal.
    InfoWindow window(ownerOr(parent), "About MERIDOLE", "MERIDOLE VISUAL",
                      "Development platform for Java(TM)\n"
                      "NTK Software\n\n"
                      "Version " MERIDOLE_VERSION " for Linux\n"
                      "Qt " QT_VERSION_STR ", Java kit: OpenJDK 17\n\n"
                      "Editor with keyword colouring, projects, compiler, run and debug, "
                      "and a visual AWT form designer.");
    window.exec();
}

void showNews(QWidget* parent)
{
    InfoWindow window(ownerOr(parent), "What's new?", "What's new in MERIDOLE " MERIDOLE_VERSION,
                      "- Runs on Linux with the OpenJDK 17 Java kit.\n"
                      "- Settings live in ~/.config/meridole; projects and sources are read as "
                      "UTF-8 or Windows-1252 and written back as they were read.\n"
                      "- Java sources, projects, wizard files and classes open from the desktop.\n"
                      "- The debugger and the visual designer talk to the Java side of the "
                      "workbench over private local sockets and shared files.");
    window.exec();
}

void showGreeting(QWidget* parent)
{
    platform::showMessageBox(ownerOr(parent),
                             "You found the hidden door.\n\nGreetings from the MERIDOLE team to everyone "
                             "who still writes applets.",
                             "plomeEgg", platform::MB_OK);
}

} // namespace extras
