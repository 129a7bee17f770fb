import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;

/**
 * Draws one arc of the "ArcTest" example: a start angle and an extent in degrees, counted
 * counter-clockwise from three o'clock, drawn as an outline or filled.
 */
public class ArcCanvas extends Canvas {
    private int startAngle = 0;
    private int extent = 45;
    private boolean filled;

    public ArcCanvas() {
        setBackground(Color.white);
    }

    public void setArc(int startAngle, int extent, boolean filled) {
        this.startAngle = startAngle;
        this.extent = extent;
        this.filled = filled;
        repaint();
    }

    public int getStartAngle() {
        return startAngle;
    }

    public int getExtent() {
        return extent;
    }

    public boolean isFilled() {
        return filled;
    }

    public Dimension getPreferredSize() {
        return new Dimension(200, 200);
    }

    public void paint(Graphics g) {
        Dimension size = getSize();
        int side = Math.min(size.width, size.height) - 20;
        int x = (size.width - side) / 2;
        int y = (size.height - side) / 2;
        g.setColor(Color.lightGray);
        g.drawOval(x, y, side, side);
        g.drawLine(x + side / 2, y, x + side / 2, y + side);
        g.drawLine(x, y + side / 2, x + side, y + side / 2);
        g.setColor(Color.red);
        if (filled)
            g.fillArc(x, y, side, side, startAngle, extent);
        else
            g.drawArc(x, y, side, side, startAngle, extent);
        g.setColor(Color.black);
        g.drawString("start " + startAngle + ", extent " + extent, 5, size.height - 5);
    }
}
