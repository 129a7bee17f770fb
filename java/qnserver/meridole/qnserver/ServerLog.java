package meridole.qnserver;

import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.TextArea;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.time.LocalTime;
import java.time.format.DateTimeFormatter;

/**
 * The server's log: what it was asked and what it answered, kept as text and shown in a window
 * of its own on request. Without a display there is no window; the log is kept all the same.
 */
public final class ServerLog {
    private static final int KeptCharacters = 200_000;
    private static final DateTimeFormatter Time = DateTimeFormatter.ofPattern("HH:mm:ss.SSS");

    private final StringBuilder text = new StringBuilder();
    private Frame window;
    private TextArea area;

    public synchronized void add(String line) {
        String entry = LocalTime.now().format(Time) + "  " + line + "\n";
        text.append(entry);
        if (text.length() > KeptCharacters)
            text.delete(0, text.length() - KeptCharacters / 2);
        TextArea shown = area;
        if (shown != null)
            EventQueue.invokeLater(() -> shown.append(entry));
    }

    public synchronized void clear() {
        text.setLength(0);
        TextArea shown = area;
        if (shown != null)
            EventQueue.invokeLater(() -> shown.setText(""));
    }

    /** Shows the window when hidden, hides it when shown; false when no window can be shown. */
    public boolean toggleWindow() {
        if (GraphicsEnvironment.isHeadless())
            return false;
        try {
            EventQueue.invokeAndWait(() -> {
                if (window == null)
                    createWindow();
                window.setVisible(!window.isVisible());
            });
            return true;
        } catch (Throwable noDisplay) {
            // An unreachable display shows up only when the first window is made.
            return false;
        }
    }

    private void createWindow() {
        Frame frame = new Frame("QNSERVER");
        TextArea log = new TextArea("", 25, 80, TextArea.SCROLLBARS_BOTH);
        log.setEditable(false);
        synchronized (this) {
            log.setText(text.toString());
        }
        frame.add(log);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                frame.setVisible(false);
            }
        });
        frame.pack();
        window = frame;
        synchronized (this) {
            area = log;
        }
    }
}
