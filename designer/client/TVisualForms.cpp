/*
 * Runs the Java designer as a child process and exchanges commands, answers and callbacks with it
 * through designlink. A command method builds the texts and calls SetComVar, which queues them
 * while another command waits; otherwise Send writes them to the link and WaitforReply runs a
 * local event loop until the answer, the time limit or the designer's end. CallbackArrived moves
 * callbacks from the link into a queue, and HandleCallbacks dispatches them when no command is
 * waiting. The flags waiting_ and handling_ keep these paths from nesting, and once ended_ is set,
 * commands return unsent.
 */
#include "designer/client/TVisualForms.h"

#include "bridges/designlink/DesignLink.h"
#include "designer/client/LinkTokens.h"
#include "editor/helpers/TToolPool.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/Endpoint.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/qt/EndpointNotifier.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// One shared host that does nothing, so host_ is never null and needs no check where it is used.
// idleCallbacks serves callbacks_ in the same way.
DesignerHost& idleHost()
{
    static DesignerHost host;
    return host;
}

DesignCallbacks& idleCallbacks()
{
    static DesignCallbacks callbacks;
    return callbacks;
}

// The tokens each callback needs at least.
int tokensNeeded(int code)
{
    switch (code) {
    case 1: return 3;
    case 2: return 8;
    case 3: return 2;
    case 4: return 6;
    case 5: return 3;
    case 6: return 4;
    case 7: return 4;
    // Callbacks 0 and 8 use the whole text, so they need no count; Dispatch refuses unknown codes
    // by their range.
    default: return 0;
    }
}

constexpr std::chrono::seconds kQuitGrace{3};

} // namespace

TVisualForms::TVisualForms(QWidget* parent)
    : QWidget(parent), host_(&idleHost()), callbacks_(&idleCallbacks())
{
    setObjectName(QStringLiteral("VisualForms"));
    setWindowTitle(QStringLiteral("VisualForms"));
    setGeometry(346, 251, 435, 300);
    EventMemo = new QPlainTextEdit(this);
    EventMemo->setObjectName(QStringLiteral("EventMemo"));
    EventMemo->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(EventMemo);
    Button1 = new QPushButton(QStringLiteral("Get j-v-s state"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Placed by hand and not by the layout, so it lies over the memo and has to be raised above
    // it.
    Button1->setGeometry(340, 236, 75, 25);
    Button1->raise();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    TimeOut = new QTimer(this);
    TimeOut->setObjectName(QStringLiteral("TimeOut"));
    TimeOut->setSingleShot(true);
    connect(TimeOut, &QTimer::timeout, this, [this] { TimedOut = true; });

    try {
        endpoint_ = new platform::EndpointNotifier(this);
        connect(endpoint_, &platform::EndpointNotifier::messageArrived, this,
                [this](quint32 msg, quint32 wParam, quint32 lParam) {
                    // WM_USER only announces that callbacks are waiting. WM_USER + 1 is an answer,
                    // with the reply first and the number of its command second.
                    if (msg == platform::WM_USER)
                        CallbackArrived();
                    else if (msg == platform::WM_USER + 1)
                        ReplyArrived(wParam, lParam);
                });
    } catch (const platform::EndpointError&) {
        endpoint_ = nullptr; // nothing can reach the client; every command times out
    }
}

TVisualForms::~TVisualForms()
{
    // Keeps the designer from outliving its client.
    Quit();
}

void TVisualForms::SetHost(DesignerHost* host)
{
    host_ = host ? host : &idleHost();
}

void TVisualForms::SetCallbacks(DesignCallbacks* callbacks)
{
    callbacks_ = callbacks ? callbacks : &idleCallbacks();
}

void TVisualForms::SetReplyTimeout(std::chrono::milliseconds timeout)
{
    timeout_ = timeout;
}

uint32_t TVisualForms::Window() const
{
    return endpoint_ ? endpoint_->id() : 0;
}

// ---- starting and ending the designer

void TVisualForms::Start(const std::string& classPath)
{
    const std::string kit = Vars ? Vars->Dirs.JAVAC_PATH : std::string();
    javaProgram_ = platform::joinPath(kit, "bin/java");
    platform::ProcessStart how;
    how.program = javaProgram_;
    // The JVM looks for native libraries in java.library.path, here the program's own directory.
    how.arguments = {"-Djava.library.path=" + platform::withoutTrailingSeparator(platform::programDirectory()),
                     "-classpath", classPath, "VisualForm"};
    how.workingDirectory = Vars ? Vars->Dirs.TEMP_PATH : std::string();
    // The designer ends when this workbench is gone; file names cross in UTF-8.
    how.environment = {{"MERIDOLE_WORKBENCH_PID", std::to_string(::getpid())}, {"LC_ALL", "C.UTF-8"}};
    try {
        designer_ = platform::Process::start(how);
        ended_ = false;
    } catch (const platform::ProcessError&) {
        designer_.reset();
        // A failed start is treated like a designer that ended unexpectedly, so the user is told.
        DesignerGone(false);
    }
}

void TVisualForms::DesignerGone(bool quitting)
{
    // Set before the message is shown: if events run while it is open, further commands return at
    // once.
    ended_ = true;
    pendingCommands_.clear();
    if (goneReported_ || quitting)
        return;
    // The flag stays set, so a later failure, such as a second failed start, shows no message.
    goneReported_ = true;
    notices::messageShow(platform::MB_OK, notices::ER_M_SETUPJDK, javaProgram_ + "\r", notices::ER_T_ERROR);
}

void TVisualForms::Quit()
{
    // Only a designer that was started, or that has opened the link, is told to end.
    if (!designer_ && VF_Get_Form_Started() != 1)
        return;
    SetComVar({6, {}});
    ended_ = true;
    // The designer gets three seconds to end by itself after command 6 before it is terminated.
    if (designer_ && !designer_->waitFor(kQuitGrace))
        designer_->terminate();
    designer_.reset();
}

// ---- the commands

void TVisualForms::NewObject(const std::string& cls, const std::string& description)
{
    std::string text = description.empty() ? cls : description;
    // A palette bean: "Bean <class> <directory>", the directory as one token.
    const std::string bean = "Bean ";
    if (text.rfind(bean, 0) == 0) {
        // "Bean demo.Clock /my beans" becomes "Bean demo.Clock /my%20beans". Without a second
        // blank there is no directory, and the text stays as it is.
        const size_t classEnd = text.find(' ', bean.size());
        if (classEnd != std::string::npos)
            text = text.substr(0, classEnd) + " " + design::EncodeToken(text.substr(classEnd + 1));
    }
    SetComVar({1, {{0, cls}, {1, text}}});
}

void TVisualForms::CreateObject(const std::string& form, const std::string& cls, const std::string& name)
{
    CreateObjectCommand(form + " " + cls + " " + name);
}

void TVisualForms::CreateBean(const std::string& form, const std::string& name, const std::string& beanName,
                              const std::string& beanDir)
{
    // The word "Bean" takes the place of the class. Only the last two values are encoded, so form
    // and name must hold no blank.
    CreateObjectCommand(form + " Bean " + name + " " + design::EncodeToken(beanName) + " " + design::EncodeToken(beanDir));
}

void TVisualForms::CreateObjectCommand(std::string description)
{
    // The grid and the data directory go out once, ahead of the first object. If a command is
    // waiting just then, all three are queued and keep this order.
    if (!settingsSent_) {
        SetGrid();
        SetDataDir(platform::programPath("DATA"));
        settingsSent_ = true;
    }
    SetComVar({2, {{0, std::move(description)}}});
}

void TVisualForms::SetProperty(const std::string& form, const std::string& cls, const std::string& object,
                               const std::string& property, const std::string& value)
{
    // The two blanks before the property are part of the text as it is sent. Object and value have
    // slots of their own and go unencoded.
    SetComVar({3, {{0, form + " " + cls + "  " + property}, {1, object}, {2, value}}});
}

void TVisualForms::SelectObject(const std::string& form, const std::string& cls, const std::string& name)
{
    const std::string current = form.empty() && Vars ? Vars->Visual.FormName : form;
    SetComVar({7, {{0, current}, {1, cls}, {2, name}}});
}

void TVisualForms::DeleteObject(const std::string& form, const std::string& cls, const std::string& name)
{
    SetComVar({8, {{0, form + " " + cls + " " + name}}});
}

void TVisualForms::SetGrid()
{
    const TGeneralOption options = host_->GeneralOptions();
    // Gives a text such as "true 8 8".
    SetComVar({9, {{0, std::string(options.designGridEnabled ? "true " : "false ") + options.designGridX + " "
                           + options.designGridY}}});
}

void TVisualForms::SetDataDir(const std::string& dir)
{
    SetComVar({10, {{0, dir}}});
}

void TVisualForms::SetLoading(const std::string& form, bool loading)
{
    SetComVar({11, {{0, form + (loading ? " true" : " false")}}});
}

void TVisualForms::SerializeBean(const std::string& form, const std::string& cls, const std::string& name,
                                 const std::string& file)
{
    SetComVar({12, {{0, form + " " + cls + " " + name + " " + design::EncodeToken(file)}}});
}

void TVisualForms::ShowForm()
{
    SetComVar({13, {}});
}

void TVisualForms::Button1Click()
{
    SetComVar({5, {}});
}

// ---- sending and waiting

void TVisualForms::SetComVar(Command command)
{
    // Nobody can answer: the designer has ended, or none was started and none is on the link
    // (a workbench whose start-up did not get that far).
    if (ended_ || (!designer_ && VF_Get_Form_Started() != 1))
        return;
    // The call came from the event loop of a command still waiting for its answer. Sending now
    // would overwrite Reply and sentNumber_ under it, so the command is queued, and the caller
    // gets control back before it has been sent.
    if (waiting_) {
        pendingCommands_.push_back(std::move(command));
        return;
    }
    Send(command);
    while (!pendingCommands_.empty() && !ended_) {
        // Taken off the queue before it is sent, because the event loop inside Send may add
        // further commands.
        const Command next = std::move(pendingCommands_.front());
        pendingCommands_.pop_front();
        Send(next);
    }
    // Callbacks that arrived during the wait were only stored; without this they would lie there
    // until the next announcement.
    ScheduleCallbacks();
}

void TVisualForms::Send(const Command& command)
{
    host_->SetBusy(true);
    Log("Action:  Sending command " + std::to_string(command.code) + " to server...");
    // The texts must be in their slots before the command is set, since the designer may act on it
    // at once.
    for (const auto& [slot, text] : command.texts)
        VF_Set_Form_String(slot, text.c_str());
    if (observer_)
        observer_(command.code, command.texts);
    // Cleared for each command; an old answer would end the next wait before it began.
    Reply = NoReply;
    sentNumber_ = VF_Set_Form_Command(command.code);
    WaitforReply(command.code);
    host_->SetBusy(false);
}

void TVisualForms::WaitforReply(int code)
{
    Log("Action:  Waiting for reply...");
    TimedOut = false;
    TimeOut->start(timeout_);
    waiting_ = true;
    // The event loop runs while the client waits: the answer ends the wait as soon as it is
    // there; callbacks, timers and the user's input are taken meanwhile.
    bool gone = false;
    QEventLoop loop;
    waitLoop_ = &loop;
    // The constructor's connection only notes the timeout; this one ends the loop, and it is cut
    // again after the wait.
    const auto timedOut = connect(TimeOut, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer watch;
    connect(&watch, &QTimer::timeout, &loop, [&] {
        // A designer that has died sends no answer, so its process is looked at regularly;
        // otherwise the wait would last the full time limit.
        if (designer_ && !designer_->running()) {
            gone = true;
            loop.quit();
        }
    });
    watch.start(DesignerWatchInterval);
    // Checked once before the loop, so that a designer already gone is not waited for until the
    // first tick of the watch.
    gone = designer_ && !designer_->running();
    if (Reply == NoReply && !gone)
        loop.exec();
    waitLoop_ = nullptr;
    disconnect(timedOut);
    waiting_ = false;
    TimeOut->stop();
    // An answer counts even if the designer ended right after giving it.
    if (Reply != NoReply) {
        Log("Receive: " + std::to_string(Reply));
    } else if (gone) {
        Log("ERROR:   The designer has ended.");
        // After command 6 the end is expected, so no error is shown.
        DesignerGone(code == 6);
    } else {
        Log("ERROR:   Time out error. No reply.");
        if (code == 6 && designer_)
            designer_->terminate();
    }
}

// Number 0 is refused as well, because that is what VF_Set_Form_Command returns when the link is
// not open.
void TVisualForms::ReplyArrived(uint32_t reply, uint32_t commandNumber)
{
    // A late answer to a command that timed out is not this command's answer.
    if (commandNumber != sentNumber_ || sentNumber_ == 0)
        return;
    // The reply crosses as an unsigned value; 0xFFFFFFFF becomes -1 here.
    Reply = static_cast<int32_t>(reply);
    if (waitLoop_)
        waitLoop_->quit();
}

// ---- callbacks

void TVisualForms::CallbackArrived()
{
    // Every waiting callback: one whose announcement got lost does not stay behind.
    char text[256];
    for (int code; (code = VF_Get_Callback(text)) != VF_NO_CALLBACK;)
        pendingCallbacks_.emplace_back(code, std::string(text));
    // During a wait the callbacks stay queued until SetComVar schedules them; during a dispatch
    // the running loop in HandleCallbacks picks them up.
    if (!waiting_ && !handling_)
        HandleCallbacks();
}

void TVisualForms::ScheduleCallbacks()
{
    // Runs from the event loop and not inside SetComVar, so the sender of a command can finish its
    // work before the callbacks change anything.
    if (!pendingCallbacks_.empty())
        QTimer::singleShot(0, this, [this] { HandleCallbacks(); });
}

void TVisualForms::HandleCallbacks()
{
    // A callback may send commands, whose event loop can lead back here; the outer loop then keeps
    // the queue in order.
    if (waiting_ || handling_)
        return;
    handling_ = true;
    while (!pendingCallbacks_.empty()) {
        const auto [code, text] = std::move(pendingCallbacks_.front());
        pendingCallbacks_.pop_front();
        try {
            Dispatch(code, text);
        } catch (const std::exception& failure) {
            // The exception skipped the release at the end of Dispatch. The loop then goes on with
            // the next callback.
            host_->SetBusy(false);
            platform::showMessageBox(notices::ownerWindow(), failure.what(), "MERIDOLE", platform::MB_OK);
        }
    }
    handling_ = false;
}

void TVisualForms::Dispatch(int code, const std::string& text)
{
    // Split first and decode afterwards, so an encoded blank does not divide a token: "Form1
    // my%20bean" gives "Form1" and "my bean".
    std::vector<std::string> tokens = ToolPool().Split(std::string_view(text).substr(0, 255), ' ');
    for (std::string& token : tokens)
        token = design::DecodeToken(token);
    const std::string whole = design::DecodeToken(text);
    const int count = static_cast<int>(tokens.size());
    // The count of tokens protects the indexing below. Callback 8 is also refused when no callback
    // 7 came before it, since it does not name its listener.
    const bool undefined = code < 0 || code > 8 || count < tokensNeeded(code) || ((code == 0 || code == 8) && whole.empty())
                           || (code == 8 && !pendingListener_);
    if (undefined) {
        Log("Undefined callback.");
        return;
    }

    host_->SetBusy(true);
    const auto& t = tokens;
    switch (code) {
    case 0:
        if (Vars)
            Vars->Visual = TVisualdata{whole, "Visualmain", whole};
        callbacks_->UpdateObjectList();
        break;
    case 1:
        // The tokens go in backwards: the text "A B C" fills the three fields with C, B, A.
        if (Vars)
            Vars->Visual = TVisualdata{t[2], t[1], t[0]};
        callbacks_->UpdateObjectList();
        break;
    case 2:
        callbacks_->ObjectCreated(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
        break;
    case 3:
        callbacks_->ObjectDeleted(t[0], t[1]);
        break;
    case 4:
        callbacks_->ObjectMoved(t[0], t[1], t[2], t[3], t[4], t[5]);
        break;
    case 5:
        // Exactly six tokens describe a property; three, four, five or more than six mean removal,
        // which uses the first three.
        if (count == 6)
            callbacks_->AddBeanProperty(t[0], t[1], t[2], t[3], t[4], t[5]);
        else
            callbacks_->RemoveObjectCode(t[0], t[1], t[2]);
        break;
    case 6:
        callbacks_->AddBeanMethod(t[0], t[1], t[2], t[3]);
        break;
    case 7: {
        const std::string kind = ToolPool().UpperFirst(t[3]);
        callbacks_->AddBeanListener(t[0], t[1], t[2], kind);
        // Remembered for the callbacks 8 that follow, which carry only the event. It stays until
        // the next callback 7, so several events can belong to one listener.
        pendingListener_ = std::vector<std::string>{t[0], t[1], t[2], kind};
        break;
    }
    case 8: {
        // The reference holds during the call, because handling_ keeps another callback 7 from
        // being dispatched meanwhile.
        const auto& listener = *pendingListener_;
        callbacks_->AddBeanEvent(listener[0], listener[1], listener[2], listener[3], whole);
        break;
    }
    }
    host_->SetBusy(false);
}

void TVisualForms::Log(const std::string& text)
{
    // Lines logged while the window is hidden are not kept for later.
    if (isVisible())
        EventMemo->appendPlainText(QString::fromStdString(text));
}
