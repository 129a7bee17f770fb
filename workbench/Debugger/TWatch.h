#pragma once
// The watch window: a tree of what the debugger server reports (breakpoints, known classes with
// their public methods and static fields, debugger facts, thread groups with their threads and
// variables, the current thread) above two logs, the server's event messages and the debugged
// program's output. Every server event lands in one of its operations. A stop brings the source
// of the stop location up in the editor and reports file and line to the run control. Expanding
// "Known classes", a class or "Threadgroups" asks the server for the contents.
//
// The node fields name the nodes added last, where the following events go; they go with their
// nodes, so an event whose parent node is gone is dropped (with a line in the event log).
//
// Each new line of the two logs shows whole, from its left edge; the print pane starts empty at each
// debug start (NewRun), and the end of the program empties the stack and local variables.
#include "workbench/Debugger/DebugEventSink.h"

#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace workbench {

class DebuggerClient;

// What the stop handling reaches outside the window, and where the program's own reports go on
// to (the run control tells from them whether a start failed).
class WatchStops {
public:
    virtual ~WatchStops() = default;
    // The directory of the sources: the project's, or the debugged page's without a project.
    virtual std::string SourceDirectory() = 0;
    virtual std::string KitDirectory() = 0;
    // Brings the page of exactly this file name to the front; false when none is open.
    virtual bool ChoosePage(const std::string& fileName) = 0;
    // Opens the file into a new page, without error boxes; false when it was not opened.
    virtual bool OpenPage(const std::string& fileName) = 0;
    // The program stopped at the line (of the expanded text, from 1) of the file.
    virtual void BreakpointEvent(const std::string& fileName, int line) = 0;
    // The program printed a line, reported an uncaught exception, ended ("exit <code>").
    virtual void ProgramPrinted(const std::string& line) = 0;
    virtual void ProgramThrew(const std::string& text) = 0;
    virtual void ProgramEnded(const std::string& text) = 0;
};

class TWatch : public QWidget, public DebugEventSink {
    Q_OBJECT
public:
    explicit TWatch(QWidget* parent = nullptr);
    ~TWatch() override;

    // The client asked for tree contents and the stop handling's links; null for none.
    void SetClient(DebuggerClient* client) { client_ = client; }
    void SetStops(WatchStops* stops) { stops_ = stops; }

    QTreeWidget* WatchTree;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* CallbackMemo;
    QPlainTextEdit* PrintMemo;

    QTreeWidgetItem* BreakpointsNode = nullptr;
    QTreeWidgetItem* ClassesNode = nullptr;
    QTreeWidgetItem* ThreadgroupsNode = nullptr;
    QTreeWidgetItem* MethodsNode = nullptr;
    QTreeWidgetItem* StaticFieldsNode = nullptr;
    QTreeWidgetItem* GroupNode = nullptr;
    QTreeWidgetItem* GroupFieldsNode = nullptr;
    QTreeWidgetItem* ThreadsNode = nullptr;
    QTreeWidgetItem* ThreadNode = nullptr;
    QTreeWidgetItem* StackNode = nullptr;
    QTreeWidgetItem* LocalsNode = nullptr;
    QTreeWidgetItem* DebuggerNode = nullptr;
    QTreeWidgetItem* CatchListNode = nullptr;

    // DebugEventSink
    void Out(const std::string& text) override;
    void BreakPointEvent(const std::string& text) override;
    void ExceptionEvent(const std::string& text) override;
    void ThreadDeathEvent(const std::string& text) override;
    void QuitEvent(const std::string& text) override;
    void ResetTree() override;
    void AddClass(const std::string& text) override;
    void AddBreakpoint(const std::string& text) override;
    void AddThreadgroup(const std::string& text) override;
    void AddClassMethod(const std::string& text) override;
    void AddClassField(const std::string& text) override;
    void AddThreadGroupThread(const std::string& text) override;
    void AddThreadGroupField(const std::string& text) override;
    void AddThreadStackVar(const std::string& text) override;
    void AddThreadLocalvar(const std::string& text) override;
    void AddCurrentThread(const std::string& text) override;
    void AddSourcePath(const std::string& text) override;
    void AddTotalMemory(const std::string& text) override;
    void AddFreeMemory(const std::string& text) override;
    void AddExceptionCatch(const std::string& text) override;

    // A debug start begins: the print pane starts empty.
    void NewRun();

    // A node opens: the node's contents are asked for (at once, or once the client's awaited
    // reply has come).
    void WatchTreeExpanding(QTreeWidgetItem* node);
    void ShowSourceFile(const std::string& path);

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& text);
    // A child of parent; null (and a log line) when the parent node is gone.
    QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const char* parentName, const std::string& text);
    void DeleteChildren(QTreeWidgetItem* node);
    // Empties every thread's stack and local variables.
    void ClearThreadVariables();
    // Clears every node field that names node or a node below it.
    void ForgetNodesIn(const QTreeWidgetItem* node);
    void Expand(QTreeWidgetItem* node);
    QTreeWidgetItem* NodeNumbered(qulonglong number) const;

    DebuggerClient* client_ = nullptr;
    WatchStops* stops_ = nullptr;
    qulonglong nextNumber_ = 1;
};

} // namespace workbench
