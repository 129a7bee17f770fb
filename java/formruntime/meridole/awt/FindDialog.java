package meridole.awt;

import java.awt.AWTEventMulticaster;
import java.awt.Button;
import java.awt.Checkbox;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.Label;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/**
 * A find window: a search text, "Case sensitive" and "Find next". Find next (or Enter in the
 * text) tells the action listeners, with the search text as the action command.
 */
public class FindDialog extends Frame {
    private final TextField text = new TextField(20);
    private final Checkbox caseSensitive = new Checkbox("Case sensitive");
    private transient ActionListener listeners;

    public FindDialog() {
        this("Find");
    }

    public FindDialog(String title) {
        super(title);
        setLayout(new FlowLayout(FlowLayout.LEFT));
        add(new Label("Find:"));
        add(text);
        add(caseSensitive);
        Button next = new Button("Find next");
        Button close = new Button("Close");
        add(next);
        add(close);
        next.addActionListener(e -> findNext());
        text.addActionListener(e -> findNext());
        close.addActionListener(e -> setVisible(false));
        addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                setVisible(false);
            }
        });
        setSize(420, 100);
    }

    public String getText() {
        return text.getText();
    }

    public void setText(String value) {
        text.setText(value == null ? "" : value);
    }

    public boolean isCaseSensitive() {
        return caseSensitive.getState();
    }

    public void setCaseSensitive(boolean value) {
        caseSensitive.setState(value);
    }

    public synchronized void addActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.add(listeners, listener);
    }

    public synchronized void removeActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.remove(listeners, listener);
    }

    private void findNext() {
        ActionListener current = listeners;
        if (current != null)
            current.actionPerformed(new ActionEvent(this, ActionEvent.ACTION_PERFORMED, getText()));
    }
}
