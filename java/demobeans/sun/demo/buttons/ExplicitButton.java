package sun.demo.buttons;

import java.awt.AWTEventMulticaster;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.MouseEvent;
import java.io.Serializable;

/**
 * A push button drawn by the bean itself, with explicit properties: its label and whether it
 * looks pressed while the mouse is down. A click sends an action event with the label.
 */
public class ExplicitButton extends Canvas implements Serializable {
    private static final long serialVersionUID = 1L;

    private String label = "Press";
    private transient ActionListener listeners;
    private boolean down;

    public ExplicitButton() {
        setBackground(Color.lightGray);
        enableEvents(java.awt.AWTEvent.MOUSE_EVENT_MASK);
    }

    public String getLabel() {
        return label;
    }

    public void setLabel(String label) {
        this.label = label == null ? "" : label;
        repaint();
    }

    public synchronized void addActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.add(listeners, listener);
    }

    public synchronized void removeActionListener(ActionListener listener) {
        listeners = AWTEventMulticaster.remove(listeners, listener);
    }

    protected void processMouseEvent(MouseEvent event) {
        if (event.getID() == MouseEvent.MOUSE_PRESSED) {
            down = true;
            repaint();
        } else if (event.getID() == MouseEvent.MOUSE_RELEASED && down) {
            down = false;
            repaint();
            ActionListener target = listeners;
            if (target != null)
                target.actionPerformed(new ActionEvent(this, ActionEvent.ACTION_PERFORMED, label));
        }
        super.processMouseEvent(event);
    }

    public Dimension getPreferredSize() {
        FontMetrics metrics = getFontMetrics(getFont() != null ? getFont() : new java.awt.Font("Dialog", java.awt.Font.PLAIN, 12));
        return new Dimension(metrics.stringWidth(label) + 20, metrics.getHeight() + 10);
    }

    public void paint(Graphics g) {
        Dimension size = getSize();
        g.setColor(getBackground());
        g.fill3DRect(0, 0, size.width, size.height, !down);
        g.setColor(getForeground());
        FontMetrics metrics = g.getFontMetrics();
        int x = (size.width - metrics.stringWidth(label)) / 2 + (down ? 1 : 0);
        int y = (size.height + metrics.getAscent() - metrics.getDescent()) / 2 + (down ? 1 : 0);
        g.drawString(label, x, y);
    }
}
