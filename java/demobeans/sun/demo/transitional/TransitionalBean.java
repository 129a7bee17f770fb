package sun.demo.transitional;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.AWTEvent;
import java.awt.event.MouseEvent;
import java.io.Serializable;

/**
 * A bean that moves through its colours: every click shows the next one. Its property is the
 * colour it shows.
 */
public class TransitionalBean extends Canvas implements Serializable {
    private static final long serialVersionUID = 1L;
    private static final Color[] STEPS = {Color.red, Color.orange, Color.yellow, Color.green, Color.cyan, Color.blue};

    private int step;

    public TransitionalBean() {
        enableEvents(AWTEvent.MOUSE_EVENT_MASK);
    }

    protected void processMouseEvent(MouseEvent event) {
        if (event.getID() == MouseEvent.MOUSE_CLICKED) {
            step = (step + 1) % STEPS.length;
            repaint();
        }
        super.processMouseEvent(event);
    }

    public Color getColor() {
        return STEPS[step];
    }

    public void setColor(Color color) {
        for (int i = 0; i < STEPS.length; i++)
            if (STEPS[i].equals(color))
                step = i;
        repaint();
    }

    public Dimension getPreferredSize() {
        return new Dimension(40, 40);
    }

    public void paint(Graphics g) {
        Dimension size = getSize();
        g.setColor(STEPS[step]);
        g.fillRect(0, 0, size.width, size.height);
        g.setColor(Color.black);
        g.drawRect(0, 0, size.width - 1, size.height - 1);
    }
}
