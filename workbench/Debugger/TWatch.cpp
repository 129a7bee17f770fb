/*
 * Turns each event of the debugger server into a log line, a tree node or a call to the run
 * control, and turns an opened node into a request to the server. Events carry only text, so where
 * a child lands depends on order: a class, group or thread event sets the node fields, and the
 * detail events after it attach there. Whatever deletes nodes must first clear the fields that
 * point at them. Requests go out only while the client is ready; their answers return later as
 * further events.
 */
#include "workbench/Debugger/TWatch.h"

#include "notices/Notices.h"
#include "platform/Paths.h"
#include "workbench/Debugger/DebuggerClient.h"
#include "workbench/Debugger/Guarded.h"
#include "workbench/Debugger/WatchLocation.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace workbench {

namespace {

// The slot of each item that holds its number from AddNode, by which NodeNumbered finds it again.
constexpr int NumberRole = Qt::UserRole;

bool isAtOrBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* node)
{
    // A null item skips the loop and gives false, so an unset node field counts as lying below
    // nothing.
    for (; item; item = item->parent())
        if (item == node)
            return true;
    return false;
}

// A new line shows whole from its left edge, however far the log had been scrolled.
void appendLine(QPlainTextEdit* memo, const std::string& line)
{
    memo->appendPlainText(QString::fromStdString(line));
    memo->horizontalScrollBar()->setValue(0);
    // Read after the append, since the new line may have raised the maximum.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

// These two names are both the labels of the nodes and the key by which ClearThreadVariables finds
// them, so labels and search must keep sharing them.
constexpr const char* kStackNode = "Stack-variables";
constexpr const char* kLocalsNode = "Local-variables";

} // namespace

TWatch::TWatch(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Watch"));
    setWindowTitle(QStringLiteral("Watch"));
    resize(470, 349);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(121);
    Label1 = new QLabel(QStringLiteral("Callback:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Print:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto memo = [this](const char* name) {
        auto* m = new QPlainTextEdit(Panel1);
        m->setObjectName(QString::fromUtf8(name));
        m->setReadOnly(true);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        return m;
    };
    CallbackMemo = memo("CallbackMemo");
    PrintMemo = memo("PrintMemo");
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(CallbackMemo, 1, 0);
    grid->addWidget(PrintMemo, 1, 1);

    WatchTree = new QTreeWidget(this);
    WatchTree->setObjectName(QStringLiteral("WatchTree"));
    WatchTree->setHeaderHidden(true);
    WatchTree->setIndentation(19);
    connect(WatchTree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { guarded(this, [&] { WatchTreeExpanding(node); }); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel1);
    column->addWidget(WatchTree);
    // Centres the window: with a free area of 1920 by 1080 at the origin, its centre (959, 539)
    // less the window's own (234, 174) puts the top left corner at (725, 365).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TWatch::~TWatch() = default;

// ---- the logs --------------------------------------------------------------------------------

void TWatch::NewRun()
{
    PrintMemo->clear();
}

void TWatch::Out(const std::string& text)
{
    appendLine(PrintMemo, text);
    // The log line is written with or without a run control; only the passing on depends on
    // stops_.
    if (stops_)
        stops_->ProgramPrinted(text);
}

void TWatch::ExceptionEvent(const std::string& text)
{
    appendLine(CallbackMemo, "Exception: " + text);
    if (stops_)
        stops_->ProgramThrew(text);
}

void TWatch::ThreadDeathEvent(const std::string& text)
{
    appendLine(CallbackMemo, "Threaddeath: " + text);
}

void TWatch::QuitEvent(const std::string& text)
{
    appendLine(CallbackMemo, "Quit: " + text);
    // The variables go before the run control hears of the end, so ProgramEnded already finds them
    // emptied.
    ClearThreadVariables();
    if (stops_)
        stops_->ProgramEnded(text);
}

// ---- the stop --------------------------------------------------------------------------------

void TWatch::BreakPointEvent(const std::string& text)
{
    appendLine(CallbackMemo, "Hit at: " + text);
    if (!stops_)
        return;
    // The location is resolved once, so the page shown and the file name reported to the run
    // control are the same string.
    const std::string path = SourceFileName(text, stops_->SourceDirectory(), stops_->KitDirectory());
    ShowSourceFile(path);
    stops_->BreakpointEvent(path, GetLineNumber(text));
}

void TWatch::ShowSourceFile(const std::string& path)
{
    // An open page is preferred to opening the file again; without stops_ nothing is shown.
    if (!stops_ || stops_->ChoosePage(path))
        return;
    if (platform::fileExists(path) && stops_->OpenPage(path))
        return;
    // The box appears only for a missing file. One that exists but was not opened passes without a
    // message here.
    if (!platform::fileExists(path))
        notices::messageShow(platform::MB_OK, notices::ER_M_SOURCEFILENOTEXISTS, path + ": ", notices::ER_T_ERROR);
}

// ---- the tree --------------------------------------------------------------------------------

QTreeWidgetItem* TWatch::AddNode(QTreeWidgetItem* parent, const std::string& text)
{
    auto* node = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
    // Numbers start at 1 and are not reset with the tree, so a number kept from before a reset
    // matches no later node. An item without one would read as 0.
    node->setData(0, NumberRole, nextNumber_++);
    if (parent)
        parent->addChild(node);
    else
        WatchTree->addTopLevelItem(node);
    return node;
}

QTreeWidgetItem* TWatch::AddChild(QTreeWidgetItem* parent, const char* parentName, const std::string& text)
{
    // The parent is null when its event has not come yet or its node was deleted; the log line
    // then keeps the text that the tree cannot take.
    if (!parent) {
        appendLine(CallbackMemo, "Dropped: " + text + " (no \"" + parentName + "\" node)");
        return nullptr;
    }
    return AddNode(parent, text);
}

void TWatch::ForgetNodesIn(const QTreeWidgetItem* node)
{
    // A node field added to the class must be listed here too, or it would dangle after its node
    // is deleted. The test climbs the parents of each field's item, so it has to run while those
    // items still exist.
    for (QTreeWidgetItem** field :
         {&BreakpointsNode, &ClassesNode, &ThreadgroupsNode, &MethodsNode, &StaticFieldsNode, &GroupNode,
          &GroupFieldsNode, &ThreadsNode, &ThreadNode, &StackNode, &LocalsNode, &DebuggerNode, &CatchListNode})
        if (isAtOrBelow(*field, node))
            *field = nullptr;
}

void TWatch::DeleteChildren(QTreeWidgetItem* node)
{
    while (node->childCount() > 0) {
        QTreeWidgetItem* child = node->child(0);
        // Fields are cleared before the delete, which frees the child with its whole subtree.
        // Taking child 0 until none is left avoids an index that shifts.
        ForgetNodesIn(child);
        delete node->takeChild(0);
    }
}

void TWatch::ClearThreadVariables()
{
    // Walks the whole tree, because variables hang below the threads of every group as well as
    // below "Current thread" nodes. The two label nodes themselves stay, so StackNode and
    // LocalsNode remain usable.
    std::function<void(QTreeWidgetItem*)> clear = [&](QTreeWidgetItem* item) {
        const QString text = item->text(0);
        if (text == QLatin1String(kStackNode) || text == QLatin1String(kLocalsNode)) {
            DeleteChildren(item);
            // Returning here keeps the walk out of children just deleted. The loop below is
            // unaffected, since a call for a child removes only that child's own children.
            return;
        }
        for (int i = 0; i < item->childCount(); ++i)
            clear(item->child(i));
    };
    for (int i = 0; i < WatchTree->topLevelItemCount(); ++i)
        clear(WatchTree->topLevelItem(i));
}

QTreeWidgetItem* TWatch::NodeNumbered(qulonglong number) const
{
    // Searches depth first and compares numbers only, so it never touches a pointer to a node that
    // may have been deleted.
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> search = [&](QTreeWidgetItem* item) -> QTreeWidgetItem* {
        if (item->data(0, NumberRole).toULongLong() == number)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem* found = search(item->child(i)))
                return found;
        return nullptr;
    };
    for (int i = 0; i < WatchTree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = search(WatchTree->topLevelItem(i)))
            return found;
    return nullptr;
}

void TWatch::ResetTree()
{
    // The fields are cleared while the old items can still be walked; clear() then deletes them
    // all.
    for (int i = 0; i < WatchTree->topLevelItemCount(); ++i)
        ForgetNodesIn(WatchTree->topLevelItem(i));
    WatchTree->clear();
    BreakpointsNode = AddNode(nullptr, "Breakpoints");
    ClassesNode = AddNode(nullptr, "Known classes");
    // A placeholder child gives the empty node something to expand, and expanding is what asks the
    // server for the real contents.
    AddNode(ClassesNode, "(Evaluating...)");
    DebuggerNode = AddNode(nullptr, "Debugger");
    CatchListNode = AddNode(DebuggerNode, "Exception catch list");
    ThreadgroupsNode = AddNode(nullptr, "Threadgroups");
    AddNode(ThreadgroupsNode, "(Evaluateing...)");
}

void TWatch::AddClass(const std::string& text)
{
    QTreeWidgetItem* node = AddChild(ClassesNode, "Known classes", text);
    if (!node)
        return;
    // From here on, method and field events belong to this class, until another class is added or
    // expanded.
    MethodsNode = AddNode(node, "Public methods");
    StaticFieldsNode = AddNode(node, "Static fields");
}

void TWatch::AddBreakpoint(const std::string& text)
{
    AddChild(BreakpointsNode, "Breakpoints", text);
}

void TWatch::AddThreadgroup(const std::string& text)
{
    // When the group is dropped GroupNode becomes null, but the fields and threads nodes keep
    // their former values.
    GroupNode = AddChild(ThreadgroupsNode, "Threadgroups", text);
    if (!GroupNode)
        return;
    GroupFieldsNode = AddNode(GroupNode, "Non-static fields");
    ThreadsNode = AddNode(GroupNode, "Threads");
}

void TWatch::AddClassMethod(const std::string& text)
{
    AddChild(MethodsNode, "Public methods", text);
}

void TWatch::AddClassField(const std::string& text)
{
    AddChild(StaticFieldsNode, "Static fields", text);
}

void TWatch::AddThreadGroupThread(const std::string& text)
{
    ThreadNode = AddChild(ThreadsNode, "Threads", text);
    if (!ThreadNode)
        return;
    // Redirects the variable events that follow to this thread.
    StackNode = AddNode(ThreadNode, kStackNode);
    LocalsNode = AddNode(ThreadNode, kLocalsNode);
}

void TWatch::AddThreadGroupField(const std::string& text)
{
    AddChild(GroupFieldsNode, "Non-static fields", text);
}

void TWatch::AddThreadStackVar(const std::string& text)
{
    AddChild(StackNode, kStackNode, text);
}

void TWatch::AddThreadLocalvar(const std::string& text)
{
    AddChild(LocalsNode, kLocalsNode, text);
}

void TWatch::AddCurrentThread(const std::string& text)
{
    // A top-level node apart from the thread groups; it takes over the same three fields, so
    // variables reported next land here and not under the last group's thread.
    ThreadNode = AddNode(nullptr, "Current thread: " + text);
    StackNode = AddNode(ThreadNode, kStackNode);
    LocalsNode = AddNode(ThreadNode, kLocalsNode);
    ThreadNode->setExpanded(true);
    StackNode->setExpanded(true);
    LocalsNode->setExpanded(true);
}

void TWatch::AddSourcePath(const std::string& text)
{
    AddChild(DebuggerNode, "Debugger", "Source path: " + text);
}

void TWatch::AddTotalMemory(const std::string& text)
{
    AddChild(DebuggerNode, "Debugger", "Total memory: " + text);
}

void TWatch::AddFreeMemory(const std::string& text)
{
    AddChild(DebuggerNode, "Debugger", "Free memory: " + text);
}

void TWatch::AddExceptionCatch(const std::string& text)
{
    AddChild(CatchListNode, "Exception catch list", text);
}

// ---- expansions ------------------------------------------------------------------------------

void TWatch::WatchTreeExpanding(QTreeWidgetItem* node)
{
    if (!client_ || !node)
        return;
    if (client_->IsReady()) {
        Expand(node);
        return;
    }
    // Nothing changes before the awaited reply has come; the node may be gone by then.
    const qulonglong number = node->data(0, NumberRole).toULongLong();
    // The action carries the number, not the pointer: the awaited reply's events may delete the
    // node, and a lookup that finds nothing simply drops the request.
    client_->WhenReady([this, number] {
        if (QTreeWidgetItem* still = NodeNumbered(number))
            Expand(still);
    });
}

void TWatch::Expand(QTreeWidgetItem* node)
{
    // Nodes other than the two lists and the classes ask for nothing when opened.
    if (node == ThreadgroupsNode) {
        // The old contents go first, so the reported entries do not pile up on those of the last
        // expansion; this also clears the fields that pointed into them.
        DeleteChildren(node);
        AddNode(node, "(Evaluating...)");
        client_->GetThreadgroupList();
    } else if (node == ClassesNode) {
        DeleteChildren(node);
        AddNode(node, "(Evaluating...)");
        // The placeholder is in place before the request, so entries the server reports are added
        // after it.
        client_->GetClassList();
    } else if (ClassesNode && node->parent() == ClassesNode && node->childCount() >= 2) {
        // Relies on AddClass having added methods first and static fields second; the count of at
        // least 2 keeps out the placeholder. Aiming the fields at this class makes the answer land
        // here even if another class was added last.
        MethodsNode = node->child(0);
        StaticFieldsNode = node->child(1);
        DeleteChildren(MethodsNode);
        DeleteChildren(StaticFieldsNode);
        const std::string text = node->text(0).toStdString();
        const std::size_t colon = text.find(':');
        // The class name is what stands before the first colon: a node "Foo: x" asks for "Foo".
        // Text without a colon asks with an empty name.
        client_->GetClassSpec(colon == std::string::npos ? std::string() : text.substr(0, colon));
    }
}

} // namespace workbench
