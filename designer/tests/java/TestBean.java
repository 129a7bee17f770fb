import java.awt.AWTEventMulticaster;
import java.awt.Canvas;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;

/** A small bean for the designer's tests: two properties, an action event set and a method. */
public class TestBean extends Canvas {
    private String text = "Hello bean";
    private int count = 3;
    private transient ActionListener listeners;

    public String getText() {
        return text;
    }

    public void setText(String value) {
        text = value;
        repaint();
    }

    public int getCount() {
        return count;
    }

    public void setCount(int value) {
        count = value;
    }

    public void reset() {
        count = 0;
    }

    public synchronized void addActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.add(listeners, listener);
    }

    public synchronized void removeActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.remove(listeners, listener);
    }

    public void fire() {
        if (listeners != null)
            listeners.actionPerformed(new ActionEvent(this, ActionEvent.ACTION_PERFORMED, text));
    }

    @Override
    public Dimension getPreferredSize() {
        return new Dimension(120, 40);
    }

    @Override
    public void paint(Graphics g) {
        g.drawRect(0, 0, getWidth() - 1, getHeight() - 1);
        g.drawString(text + " " + count, 6, 24);
    }
}
