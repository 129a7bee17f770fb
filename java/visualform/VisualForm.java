import java.awt.EventQueue;
import java.awt.GraphicsEnvironment;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.atomic.AtomicReference;
import java.util.concurrent.locks.LockSupport;

import visualform.Designer;

/**
 * The visual designer. It talks to its workbench through the design link (designlink, loaded
 * from java.library.path): one link thread takes each command, has the designer carry it out on
 * the AWT event thread, answers it once, and then sends the callbacks it caused. Callbacks of
 * the user's own actions go out the same way, in order, from a thread of their own. Without a
 * display every command is still answered, and nothing is drawn. The designer ends when its
 * workbench is gone.
 */
public class VisualForm {
    native char Get_Char_Of_String(int slot, int index);
    native int RetrieveCommand();
    native void SendMessage(int reply);
    native void Set_Callback(String text, int code);
    native void VFStarted(int unused);

    static {
        System.loadLibrary("designlink");
    }

    private static final int QUIT = 6;
    private static final int STATE = 5;
    private static final int SLOTS = 3;
    private static final int SLOT_LENGTH = 255;
    private static final long BURST_NANOS = 200_000_000L;
    private static final long BUSY_POLL_NANOS = 200_000L;
    private static final long IDLE_POLL_NANOS = 5_000_000L;

    private final LinkedBlockingQueue<Object[]> callbacks = new LinkedBlockingQueue<>();
    private final boolean display = !GraphicsEnvironment.isHeadless();
    private final Designer designer = new Designer((code, text) -> callbacks.add(new Object[] {code, text}), display);

    public static void main(String[] args) throws Exception {
        new VisualForm().serve();
    }

    private void serve() throws Exception {
        VFStarted(0);
        startDaemon("VisualForm callbacks", this::sendCallbacks);
        startDaemon("VisualForm workbench watch", VisualForm::watchWorkbench);
        long lastCommand = 0;
        for (;;) {
            int command = RetrieveCommand();
            if (command == 0) {
                // Commands come in bursts: look again soon after one, seldom when idle.
                boolean busy = System.nanoTime() - lastCommand < BURST_NANOS;
                LockSupport.parkNanos(busy ? BUSY_POLL_NANOS : IDLE_POLL_NANOS);
                continue;
            }
            lastCommand = System.nanoTime();
            String[] slots = new String[SLOTS];
            for (int slot = 0; slot < SLOTS; slot++)
                slots[slot] = slot(slot);
            Designer.Result result = onDesignThread(() -> carryOut(command, slots));
            if (command == STATE)
                for (String line : onDesignThread(designer::describe))
                    System.out.println(line);
            System.out.flush();
            SendMessage(result.reply);
            if (command == QUIT)
                System.exit(0);
            for (String[] callback : result.callbacks)
                callbacks.add(new Object[] {Integer.parseInt(callback[0]), callback[1]});
        }
    }

    private Designer.Result carryOut(int command, String[] slots) {
        try {
            return designer.execute(command, slots);
        } catch (RuntimeException | LinkageError e) {
            System.err.println("VisualForm: command " + command + " failed: " + e);
            return designer.failed();
        }
    }

    private String slot(int slot) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < SLOT_LENGTH; i++) {
            char c = Get_Char_Of_String(slot, i);
            if (c == 0)
                break;
            text.append(c);
        }
        return text.toString();
    }

    private void sendCallbacks() {
        try {
            for (;;) {
                Object[] callback = callbacks.take();
                Set_Callback((String) callback[1], (Integer) callback[0]);
                // The workbench takes each callback under the link's lock: leave it a moment.
                Thread.sleep(3);
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * The workbench (MERIDOLE_WORKBENCH_PID, else the process that started the designer); once
     * it is gone, so is the designer.
     */
    private static void watchWorkbench() {
        String pid = System.getenv("MERIDOLE_WORKBENCH_PID");
        java.util.Optional<ProcessHandle> workbench;
        try {
            workbench = pid != null ? ProcessHandle.of(Long.parseLong(pid.trim())) : ProcessHandle.current().parent();
        } catch (NumberFormatException e) {
            workbench = ProcessHandle.current().parent();
        }
        try {
            while (workbench.isPresent() && workbench.get().isAlive())
                Thread.sleep(500);
        } catch (InterruptedException e) {
            return;
        }
        Runtime.getRuntime().halt(0);
    }

    private <T> T onDesignThread(java.util.function.Supplier<T> work) throws Exception {
        if (!display)
            return work.get();
        AtomicReference<T> result = new AtomicReference<>();
        EventQueue.invokeAndWait(() -> result.set(work.get()));
        return result.get();
    }

    private static void startDaemon(String name, Runnable body) {
        Thread thread = new Thread(body, name);
        thread.setDaemon(true);
        thread.start();
    }
}
