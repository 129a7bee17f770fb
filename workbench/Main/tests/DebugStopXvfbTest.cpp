// The whole program on a display of its own with a window manager (openbox), debugging a program
// with a window of its own: a click on the program's button reaches a breakpoint while the
// program's window, which covers the workbench, has the keyboard, or takes it from the workbench
// with that click. At the stop the workbench comes up over it: the main window, the pages window
// with the stop line, and on top the watch window, which has the keyboard.
#include "DebuggerGuiFixture.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/Process.h"

#include <QPlainTextEdit>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace std::chrono_literals;
using namespace workbench;
using namespace workbench::testing;

namespace {

// The program: its window covers the screen; when its window gains the keyboard (or loses it,
// then a second later), a click through the X server, as the user's, presses its button, whose
// action has the breakpoint. A click on a window that has not the keyboard gives it the keyboard
// and presses the button at once.
const char* const kClicker = R"(import java.awt.*;
import java.awt.event.*;

public class Clicker extends Frame implements ActionListener {
    private final Button button = new Button("Press me");
    private boolean clicking;

    Clicker() {
        super("Clicker");
        add(button);
        button.addActionListener(this);
        addWindowFocusListener(new WindowAdapter() {
            public void WHEN(WindowEvent e) {
                if (!clicking) {
                    clicking = true;
                    new Thread(Clicker.this::click).start();
                }
            }
        });
        setBounds(0, 0, 1280, 1024);
    }

    public void actionPerformed(ActionEvent e) {
        System.out.println("pressed");
    }

    private void click() {
        try {
            Robot robot = new Robot();
            robot.delay(DELAY);
            robot.waitForIdle();
            Point at = button.getLocationOnScreen();
            robot.mouseMove(at.x + button.getWidth() / 2, at.y + button.getHeight() / 2);
            robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
            robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        } catch (AWTException e) {
            e.printStackTrace();
        }
    }

    public static void main(String[] args) {
        EventQueue.invokeLater(() -> new Clicker().setVisible(true));
    }
}
)";
constexpr int BreakpointLine = 24; // System.out.println("pressed");

// The program that clicks when (windowGainedFocus or windowLostFocus) after the delay.
std::string clicker(const std::string& when, int delay)
{
    std::string source = kClicker;
    source.replace(source.find("WHEN"), 4, when);
    source.replace(source.find("DELAY"), 5, std::to_string(delay));
    return source;
}

// The display as the window manager sees it, through a connection of the test's own.
class Display {
public:
    Display() : display_(XOpenDisplay(nullptr)) {}
    ~Display()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool open() const { return display_ != nullptr; }
    bool managed() { return !windows("_NET_SUPPORTING_WM_CHECK").empty(); }
    // The window with the keyboard, as the window manager says.
    Window active()
    {
        const std::vector<Window> found = windows("_NET_ACTIVE_WINDOW");
        return found.empty() ? None : found.front();
    }
    // Gives the window the keyboard, as a pager asks the window manager for the user.
    void activate(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display_);
    }
    // The windows the window manager manages, bottom first.
    std::vector<Window> stacking() { return windows("_NET_CLIENT_LIST_STACKING"); }
    std::string title(Window window)
    {
        char* name = nullptr;
        std::string text;
        if (XFetchName(display_, window, &name) && name)
            text = name;
        if (name)
            XFree(name);
        return text;
    }

private:
    std::vector<Window> windows(const char* property)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Window> found;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, property, False), 0, 4096,
                               False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data && format == 32)
            for (unsigned long i = 0; i < count; ++i)
                found.push_back(reinterpret_cast<const unsigned long*>(data)[i]);
        if (data)
            XFree(data);
        return found;
    }

    ::Display* display_;
};

class DebugStopOnScreen : public DebuggerGuiTest {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/bin/openbox"))
            GTEST_SKIP() << "no window manager (openbox, which scripts/install-deps.sh installs)";
        ASSERT_TRUE(display.open());
        platform::ProcessStart how;
        how.program = "/usr/bin/openbox";
        how.arguments = {"--sm-disable"};
        how.standardError = roots.file("openbox-errors.txt");
        windowManager = platform::Process::start(how);
        ASSERT_TRUE(pumpUntil([&] { return display.managed(); }, 20s)) << "openbox did not start";
    }
    void TearDown() override { windowManager.terminate(); }

    Display display;
    platform::Process windowManager;
    enum class Keyboard { InTheProgramAlready, InTheWorkbenchUntilTheClick, InTheWorkbenchUntilTheClickWatchClosed };

    // Debugs the program to the stop its click reaches, with the keyboard in the program's window
    // since it opened, or in the workbench's main window (the program's window gets it with the
    // click) and the watch window closed or not; then the watch window has the keyboard, and the
    // windows stand bottom to top: the program, the main window, the pages window, the watch
    // window.
    void stopComesUpOverTheProgram(Keyboard keyboard)
    {
        const bool inTheProgram = keyboard == Keyboard::InTheProgramAlready;
        const std::string source =
            project.write("Clicker.java", inTheProgram ? clicker("windowGainedFocus", 0) : clicker("windowLostFocus", 1000));
        runScenario(source, [&](TMainForm& form, ProgramCommands& commands) {
            DebugRunControl& control = commands.Debugger()->RunControl();
            TTabform& pages = *commands.Tabform();
            TWatch& watch = *commands.Watch();
            TEditor* page = pages.ActiveEditor;
            ASSERT_NE(page, nullptr);
            const auto id = [](QWidget& window) { return static_cast<Window>(window.winId()); };
            page->xEditor->SetCursorYPos(BreakpointLine - 1);
            form.item("Togglebreakpoint1")->trigger();
            form.item("Run1")->trigger();
            if (!inTheProgram) {
                // The program's window has the keyboard once it is open; the user goes back to
                // the workbench (and closes the watch window), and the program clicks.
                ASSERT_TRUE(pumpUntil([&] { return display.title(display.active()) == "Clicker"; }, 60s));
                if (keyboard == Keyboard::InTheWorkbenchUntilTheClickWatchClosed)
                    watch.close();
                display.activate(id(form));
            }
            ASSERT_TRUE(pumpUntil([&] { return control.RunState() == 2; }, 60s))
                << watch.PrintMemo->toPlainText().toStdString();
            EXPECT_EQ(page->xEditor->SpecialMark(), BreakpointLine - 1);

            EXPECT_TRUE(pumpUntil([&] { return display.active() == id(watch); }, 10s))
                << "the keyboard is in " << display.title(display.active());
            std::vector<Window> stacking;
            std::ptrdiff_t program = -1;
            const auto position = [&](Window window) {
                return std::find(stacking.begin(), stacking.end(), window) - stacking.begin();
            };
            EXPECT_TRUE(pumpUntil([&] {
                stacking = display.stacking();
                program = std::find_if(stacking.begin(), stacking.end(),
                                       [&](Window window) { return display.title(window) == "Clicker"; }) -
                          stacking.begin();
                return program < position(id(form)) && position(id(form)) < position(id(pages)) &&
                       position(id(pages)) < position(id(watch)) && position(id(watch)) < std::ssize(stacking);
            }, 10s)) << "program " << program << ", main window " << position(id(form)) << ", pages "
                     << position(id(pages)) << ", watch " << position(id(watch)) << " of " << stacking.size();

            form.item("Zurcksetzen2")->trigger();
            EXPECT_EQ(control.RunState(), 0);
        });
    }
};

} // namespace

TEST_F(DebugStopOnScreen, TheWorkbenchComesUpOverTheProgramAtAStop)
{
    stopComesUpOverTheProgram(Keyboard::InTheProgramAlready);
}

// The click that reaches the breakpoint also takes the keyboard from the workbench: the stop comes
// before Qt has learnt that the keyboard has gone.
TEST_F(DebugStopOnScreen, AClickThatTakesTheKeyboardFromTheWorkbenchAndStops)
{
    stopComesUpOverTheProgram(Keyboard::InTheWorkbenchUntilTheClick);
}

// The watch window that the user closed while the program ran is shown again, and takes the
// keyboard.
TEST_F(DebugStopOnScreen, AWatchWindowClosedDuringTheRunComesUpAtTheStop)
{
    stopComesUpOverTheProgram(Keyboard::InTheWorkbenchUntilTheClickWatchClosed);
}
