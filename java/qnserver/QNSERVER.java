import com.sun.jdi.VMDisconnectedException;
import com.sun.jdi.request.StepRequest;

import meridole.qnserver.DebugSession;
import meridole.qnserver.Outbox;
import meridole.qnserver.ServerLog;

import java.util.List;

/**
 * The debugger server: the Java end of the debug link. The workbench starts it in its temporary
 * directory; it waits for the workbench's block, then answers one command at a time. One thread,
 * the link thread, makes every call into the link library: it polls for a command about every
 * millisecond, acts on it, sends the events the command produced and then the reply; between
 * commands it handles what the debugged program reports. The server ends, and its program with
 * it, when it is told to quit or when the workbench that started it is gone.
 */
public class QNSERVER {
    public native int Get_BreakPoint_Line();
    public native char Get_Char_Of_String(int which, int index);
    public native boolean Get_Debug_Verbose();
    public native int QXStarted();
    public native int RetrieveCommand();
    public native void SendMessage(int reply);
    public native void ServerStarted();
    public native void Set_Callback(String text, int code);

    static {
        System.loadLibrary("debuglink");
    }

    /** How long the link thread waits for the program between looks at the command. */
    private static final long PollMicros = 500;

    private static final int UnknownCommand = -1;
    private static final int NotAvailable = -3;
    private static final int Failed = -8;

    private static final int InterpreterArguments = 1;
    private static final int ClassAndArguments = 2;
    private static final int ClassSpecName = 3;

    private final Outbox outbox = new Outbox();
    private final ServerLog log = new ServerLog();
    private final DebugSession session = new DebugSession(outbox, log, this::sendEvents);

    public static void main(String[] args) {
        new QNSERVER().serve();
    }

    private void serve() {
        watchWorkbench();
        Runtime.getRuntime().addShutdownHook(new Thread(session::kill, "qnserver-end"));
        while (QXStarted() == 0)
            pause(10);
        ServerStarted();
        log.add("Server started");
        for (;;) {
            int command = RetrieveCommand();
            if (command == 0) {
                session.waitForEvents(PollMicros);
                sendEvents();
                continue;
            }
            int reply = answer(command);
            sendEvents();
            SendMessage(reply);
            log.add("Command " + command + ": " + reply);
            if (command == 2)
                System.exit(0);
        }
    }

    private int answer(int command) {
        try {
            return switch (command) {
                case 1 -> DebugSession.Done;
                case 2 -> {
                    session.end();
                    yield DebugSession.Done;
                }
                case 3 -> log.toggleWindow() ? DebugSession.Done : notAvailable();
                case 4 -> {
                    log.clear();
                    yield DebugSession.Done;
                }
                case 100 -> session.launch(text(InterpreterArguments), text(ClassAndArguments));
                case 101 -> session.prepare();
                case 102, 111 -> session.resume();
                case 103 -> session.setBreakpoint(text(ClassSpecName), Get_BreakPoint_Line());
                case 104 -> session.clearBreakpoint(text(ClassSpecName), Get_BreakPoint_Line());
                case 105 -> {
                    session.end();
                    yield DebugSession.Done;
                }
                case 106 -> session.describeClass(text(ClassSpecName));
                case 107 -> session.classList();
                // A statement cannot be skipped: the step leaves the method.
                case 108 -> session.step(StepRequest.STEP_OUT);
                case 109 -> session.step(StepRequest.STEP_INTO);
                case 110 -> session.step(StepRequest.STEP_OVER);
                case 112 -> session.threadGroups();
                case 200 -> DebugSession.Done;
                default -> UnknownCommand;
            };
        } catch (VMDisconnectedException e) {
            session.waitForEvents(1000);
            return DebugSession.NoDebuggee;
        } catch (RuntimeException e) {
            log.add("Command " + command + " failed: " + e);
            return Failed;
        }
    }

    private int notAvailable() {
        log.add("Log window not available: no display");
        return NotAvailable;
    }

    /** Sends every waiting event, batch by batch. */
    private void sendEvents() {
        List<Outbox.Event> batch = outbox.take();
        if (batch == null)
            return;
        boolean verbose = Get_Debug_Verbose();
        for (; batch != null; batch = outbox.take()) {
            for (Outbox.Event event : batch) {
                Set_Callback(event.text(), event.code());
                if (verbose)
                    log.add("Event " + event.code() + ": " + event.text());
            }
        }
    }

    /** One of the block's texts, read character by character up to its end. */
    private String text(int which) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 256; i++) {
            char c = Get_Char_Of_String(which, i);
            if (c == 0)
                break;
            text.append(c);
        }
        return text.toString();
    }

    /**
     * Ends the server when the workbench that started it has gone: the workbench names itself in
     * MERIDOLE_WORKBENCH_PID (so a workbench gone before the server looks is noticed too), else it
     * is the parent the server starts with.
     */
    private void watchWorkbench() {
        ProcessHandle workbench = workbenchProcess();
        Thread watch = new Thread(() -> {
            // A dead parent hands its children on at once, even before it is reaped.
            while (workbench != null && workbench.isAlive()
                    && ProcessHandle.current().parent().map(ProcessHandle::pid).orElse(-1L) == workbench.pid())
                pause(200);
            System.exit(0);
        }, "qnserver-watch");
        watch.setDaemon(true);
        watch.start();
    }

    private static ProcessHandle workbenchProcess() {
        String named = System.getenv("MERIDOLE_WORKBENCH_PID");
        if (named == null || named.isEmpty())
            return ProcessHandle.current().parent().orElse(null);
        try {
            return ProcessHandle.of(Long.parseLong(named)).orElse(null);
        } catch (NumberFormatException e) {
            return null;
        }
    }

    private static void pause(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
