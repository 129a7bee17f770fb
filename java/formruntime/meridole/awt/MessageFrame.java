package meridole.awt;

import java.awt.BorderLayout;
import java.awt.Button;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Label;
import java.awt.Panel;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/** A small window that shows one message and an OK button; OK and the close box hide it. */
public class MessageFrame extends Frame {
    private final Label text = new Label("", Label.CENTER);

    public MessageFrame() {
        this("Message", "");
    }

    public MessageFrame(String title, String message) {
        super(title);
        setLayout(new BorderLayout());
        add(text, BorderLayout.CENTER);
        Panel buttons = new Panel(new FlowLayout(FlowLayout.CENTER));
        Button ok = new Button("OK");
        ok.addActionListener(e -> setVisible(false));
        buttons.add(ok);
        add(buttons, BorderLayout.SOUTH);
        addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                setVisible(false);
            }
        });
        setMessage(message);
        setSize(300, 120);
    }

    public void setMessage(String message) {
        text.setText(message == null ? "" : message);
    }

    public String getMessage() {
        return text.getText();
    }
}
