#pragma once
// The visual-form client: the workbench's end of the link to the Java designer VisualForm. It
// starts the designer, sends it the design commands through designlink and waits for each
// answer, and hands the designer's callbacks to the form controller. The window itself (a log
// and a state button) stays hidden; nothing of the workbench shows it.
//
// One command at a time: a command that arises while another waits for its answer (from a
// timer, the user, a callback) is sent once that wait is over, and callbacks that arrive during
// a wait are handled after it, one after the other, from the event loop. An answer counts only
// for the command it carries the number of.
#include "designer/client/DesignCallbacks.h"
#include "designer/client/DesignCommands.h"
#include "designer/client/DesignerHost.h"
#include "platform/Process.h"

#include <QWidget>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QEventLoop;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace platform {
class EndpointNotifier;
}

class TVisualForms : public QWidget, public DesignCommands {
    Q_OBJECT
public:
    static constexpr int32_t NoReply = -100;
    static constexpr std::chrono::milliseconds ReplyTimeout{15000};
    // How often a wait looks whether the designer process still runs.
    static constexpr std::chrono::milliseconds DesignerWatchInterval{50};

    explicit TVisualForms(QWidget* parent = nullptr);
    // Sends the quit command; a designer that does not answer is ended.
    ~TVisualForms() override;

    QPlainTextEdit* EventMemo;
    QTimer* TimeOut;
    QPushButton* Button1;
    int32_t Reply = NoReply;
    bool TimedOut = false;

    // Collaborators; null restores the defaults that do nothing.
    void SetHost(DesignerHost* host);
    void SetCallbacks(DesignCallbacks* callbacks);
    // For tests: a shorter wait than the designed 15 seconds.
    void SetReplyTimeout(std::chrono::milliseconds timeout);
    // Told of every command as it goes out, with the slot texts it sets (for tools that replay
    // or count the exchange).
    using CommandObserver = std::function<void(int code, const std::vector<std::pair<int, std::string>>& texts)>;
    void SetCommandObserver(CommandObserver observer) { observer_ = std::move(observer); }

    // The endpoint the design link posts the callbacks and answers to (0 when none could be made).
    uint32_t Window() const;

    // Starts the designer: <kit>/bin/java -Djava.library.path=<program directory> -classpath
    // <classPath> VisualForm, in the temporary directory. A designer that cannot be started
    // reports ER_M_SETUPJDK.
    void Start(const std::string& classPath);
    // The designer has ended or could not start: commands return at once, as they do while no
    // designer was started and none is on the link.
    bool DesignerEnded() const { return ended_; }

    // The design commands.
    void NewObject(const std::string& cls, const std::string& description);
    void CreateObject(const std::string& form, const std::string& cls, const std::string& name) override;
    void CreateBean(const std::string& form, const std::string& name, const std::string& beanName,
                    const std::string& beanDir) override;
    void SetProperty(const std::string& form, const std::string& cls, const std::string& object,
                     const std::string& property, const std::string& value) override;
    void SelectObject(const std::string& form, const std::string& cls, const std::string& name) override;
    void DeleteObject(const std::string& form, const std::string& cls, const std::string& name) override;
    void SetGrid();
    void SetDataDir(const std::string& dir);
    void SetLoading(const std::string& form, bool loading) override;
    void SerializeBean(const std::string& form, const std::string& cls, const std::string& name,
                       const std::string& file) override;
    void ShowForm() override;
    // The state query of the window's button: the designer prints its model.
    void Button1Click();
    void Quit();

    void Log(const std::string& text);

    // The two messages of the design link.
    void CallbackArrived();
    void ReplyArrived(uint32_t reply, uint32_t commandNumber);

private:
    struct Command {
        int code = 0;
        std::vector<std::pair<int, std::string>> texts;
    };

    void SetComVar(Command command);
    void Send(const Command& command);
    void WaitforReply(int code);
    void DesignerGone(bool quitting);
    void CreateObjectCommand(std::string description);
    void ScheduleCallbacks();
    void HandleCallbacks();
    void Dispatch(int code, const std::string& text);

    DesignerHost* host_;
    DesignCallbacks* callbacks_;
    platform::EndpointNotifier* endpoint_ = nullptr;
    std::optional<platform::Process> designer_;
    std::string javaProgram_;
    std::chrono::milliseconds timeout_ = ReplyTimeout;
    bool settingsSent_ = false;
    bool ended_ = false;
    bool goneReported_ = false;
    bool waiting_ = false;
    bool handling_ = false;
    QEventLoop* waitLoop_ = nullptr;
    CommandObserver observer_;
    uint32_t sentNumber_ = 0;
    std::deque<Command> pendingCommands_;
    std::deque<std::pair<int, std::string>> pendingCallbacks_;
    // The last callback 7, for the callbacks 8 that follow it.
    std::optional<std::vector<std::string>> pendingListener_;
};
