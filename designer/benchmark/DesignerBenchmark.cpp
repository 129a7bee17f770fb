// Prints how long the form controller takes to open a stored form of 50 components in the
// designer, against a bare loop that sends the very same commands through designlink to the
// same designer and waits for each answer, and the ratio of the two.
#include "bridges/designlink/DesignLink.h"
#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/templates/TCompileLines.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "platform/Endpoint.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/ToolEnvironment.h"

#include <QApplication>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::pair<int, std::string>>;

constexpr int kObjects = 50;
// Counts the measured rounds; the loop in main runs one more, round 0, to warm up. An odd number
// gives the median a true middle value.
constexpr int kRounds = 3;
const char* const kClasses[] = {"Label", "Button", "Checkbox", "TextField", "TextArea", "List", "Rectangle",
                                "CheckboxGroup", "Image", "FileDialog"};

// JAVA_HOME wins when it is set and not empty. Otherwise the path of javac is resolved first,
// because the one on the PATH is often a link, and two levels are taken off: /opt/kit/bin/javac
// gives /opt/kit.
std::string javaKit()
{
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        return home;
    return platform::parentDirectory(platform::parentDirectory(platform::canonicalPath(platform::findOnPath("javac"))));
}

// Lays the objects out in five columns and ten rows, with each of the ten classes used five times.
// For i = 23 the class is TextField, the name TextField3 (23 / 10 + 1), left 8 + 3 * 120 = 368 and
// top 8 + 4 * 40 = 168.
void writeForm(const ObjectStore& store)
{
    for (int i = 0; i < kObjects; ++i) {
        const std::string cls = kClasses[i % std::size(kClasses)];
        const std::string name = cls + std::to_string(i / std::size(kClasses) + 1);
        store.AddObject("Form1", "Form1", cls, name, std::to_string(8 + (i % 5) * 120), std::to_string(8 + (i / 5) * 40),
                        "100", "30");
        if (cls == "List" || cls == "CheckboxGroup")
            for (int item = 0; item < 3; ++item)
                store.WriteValue("Form1", name, "Items" + std::to_string(item), "Entry " + std::to_string(item));
    }
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The recorded commands again, straight through designlink, each answer awaited.
double bareLoop(const std::vector<std::pair<int, Texts>>& commands)
{
    platform::EndpointReceiver window;
    // Turns the link's messages to this receiver, so that the client's event loop has no part in
    // the measured time. The caller must point the link back to the client afterwards.
    VF_Initialize_DLL(window.id());
    const auto start = Clock::now();
    for (const auto& [code, texts] : commands) {
        for (const auto& [slot, text] : texts)
            VF_Set_Form_String(slot, text.c_str());
        const std::uint32_t number = VF_Set_Form_Command(code);
        for (;;) {
            // The limit holds for each message, not for the whole replay; when it passes, -1 is
            // returned in place of a time.
            const auto message = window.waitFor(std::chrono::seconds(15));
            if (!message)
                return -1;
            // Other messages, such as announced callbacks or the answer to another command, are
            // dropped and the wait goes on.
            if (message->msg == platform::WM_USER + 1 && message->lParam == number)
                break;
        }
    }
    return milliseconds(Clock::now() - start);
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const platform::ToolEnvironment environment;
    if (environment.scratch().empty())
        return 1;
    // Has to be set before QApplication is built, which picks its platform then.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    TVars vars;
    // The client's Start takes the Java kit and the working directory from here, so both must be
    // filled in before it is called.
    Vars = &vars;
    vars.Dirs.TEMP_PATH = platform::tempDirectory();
    vars.Dirs.JAVAC_PATH = javaKit();
    const ObjectStore store = ObjectStore::ForWorkbench();
    writeForm(store);

    TVisualForms client;
    TVForms forms;
    // The two are tied both ways: the controller sends its commands through the client, and the
    // client hands the designer's callbacks to the controller.
    forms.SetCommands(&client);
    client.SetCallbacks(&forms);
    VF_Initialize_DLL(client.Window());
    client.Start(platform::programPath("lib"));
    // Sends one command and waits for its answer, so the start of the Java program is over before
    // anything is timed.
    client.Button1Click();
    if (client.DesignerEnded() || client.Reply < 0) {
        std::fprintf(stderr, "The designer did not start.\n");
        return 1;
    }

    std::vector<std::pair<int, Texts>> recorded;
    client.SetCommandObserver([&](int code, const Texts& texts) { recorded.emplace_back(code, texts); });
    std::vector<double> openForm;
    std::vector<double> bare;
    for (int round = 0; round <= kRounds; ++round) {
        recorded.clear();
        const auto start = Clock::now();
        forms.OpenForm("Form1");
        const double opened = milliseconds(Clock::now() - start);
        // A copy, taken before CloseForm adds its own commands to the record.
        const auto sent = recorded;
        forms.CloseForm("Form1");
        const double replayed = bareLoop(sent);
        // Gives the link back to the client; the receiver of bareLoop is gone by now. The second
        // CloseForm then removes the form that the replay opened.
        VF_Initialize_DLL(client.Window());
        forms.CloseForm("Form1");
        if (round == 0) {
            std::printf("Designer benchmark: a stored form of %d components, %zu commands to open it, designer %s\n",
                        kObjects, sent.size(), std::getenv("DISPLAY") ? "with a display" : "without a display");
            continue; // warming up
        }
        openForm.push_back(opened);
        bare.push_back(replayed);
        std::printf("  round %d: OpenForm %.1f ms, bare designlink loop %.1f ms\n", round, opened, replayed);
    }
    // The target is only printed; a higher ratio does not change the exit code.
    const double ratio = median(openForm) / median(bare);
    std::printf("OpenForm %.1f ms, bare loop %.1f ms (medians of %d rounds), ratio %.2f (target: within 1.5)\n",
                median(openForm), median(bare), kRounds, ratio);
    client.Quit();
    return 0;
}
