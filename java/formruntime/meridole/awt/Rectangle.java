package meridole.awt;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Graphics;

/** A rectangle on a form: its outline in the line colour, filled with the foreground when asked. */
public class Rectangle extends Canvas {
    private boolean filled;
    private Color lineColor = Color.black;

    public boolean isFilled() {
        return filled;
    }

    public void setFilled(boolean value) {
        filled = value;
        repaint();
    }

    public Color getLineColor() {
        return lineColor;
    }

    public void setLineColor(Color value) {
        lineColor = value == null ? Color.black : value;
        repaint();
    }

    @Override
    public void paint(Graphics g) {
        int width = getWidth();
        int height = getHeight();
        if (filled) {
            g.setColor(getForeground());
            g.fillRect(0, 0, width, height);
        }
        g.setColor(lineColor);
        g.drawRect(0, 0, Math.max(0, width - 1), Math.max(0, height - 1));
    }
}
