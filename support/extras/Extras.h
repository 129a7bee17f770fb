#pragma once
// The extras library: the windows around the workbench and the launcher that are not part of
// their work: tips at start-up, the about window, what is new, and a hidden greeting.
class QWidget;

namespace extras {

// Called first at start-up with the program's main window; the windows below belong to it
// unless the caller names another parent.
void initialize(QWidget* mainWindow);

// Start-up has started the debugger server and the visual designer. Nothing is waiting for
// this point yet.
void serversStarted();

// The tips window, modal. True when the user wants it again at the next start.
bool showTips(QWidget* parent = nullptr);

// The about window, modal.
void showAbout(QWidget* parent = nullptr);

// What is new in this version, modal.
void showNews(QWidget* parent = nullptr);

// The hidden menu item's greeting, in a message box.
void showGreeting(QWidget* parent = nullptr);

} // namespace extras
