import java.awt.Color;
import java.awt.Graphics;
import java.awt.Panel;
import java.awt.event.MouseEvent;
import java.awt.event.MouseListener;
import java.awt.event.MouseMotionListener;
import java.util.Vector;

/**
 * The drawing area of the "Draw" example: drag with the mouse to draw a line, or click to set
 * a point, in the colour chosen below it.
 */
public class Drawpanels extends Panel implements MouseListener, MouseMotionListener {
    public static final int LINES = 0;
    public static final int POINTS = 1;

    private final Vector<int[]> shapes = new Vector<int[]>();   // x1, y1, x2, y2
    private final Vector<Color> colors = new Vector<Color>();
    private int mode = LINES;
    private Color color = Color.black;
    private int x1, y1, x2, y2;
    private boolean dragging;

    public Drawpanels() {
        setBackground(Color.white);
        addMouseListener(this);
        addMouseMotionListener(this);
    }

    public void setDrawMode(int mode) {
        this.mode = mode;
    }

    public int getDrawMode() {
        return mode;
    }

    public void setDrawColor(Color color) {
        this.color = color;
    }

    public int getShapeCount() {
        return shapes.size();
    }

    public void mousePressed(MouseEvent e) {
        x1 = x2 = e.getX();
        y1 = y2 = e.getY();
        dragging = mode == LINES;
        repaint();
    }

    public void mouseDragged(MouseEvent e) {
        if (!dragging)
            return;
        x2 = e.getX();
        y2 = e.getY();
        repaint();
    }

    public void mouseReleased(MouseEvent e) {
        if (mode == LINES) {
            shapes.addElement(new int[] {x1, y1, e.getX(), e.getY()});
        } else {
            shapes.addElement(new int[] {e.getX(), e.getY(), e.getX(), e.getY()});
        }
        colors.addElement(color);
        dragging = false;
        repaint();
    }

    public void mouseClicked(MouseEvent e) {
    }

    public void mouseEntered(MouseEvent e) {
    }

    public void mouseExited(MouseEvent e) {
    }

    public void mouseMoved(MouseEvent e) {
    }

    public void paint(Graphics g) {
        for (int i = 0; i < shapes.size(); i++) {
            int[] shape = shapes.elementAt(i);
            g.setColor(colors.elementAt(i));
            if (shape[0] == shape[2] && shape[1] == shape[3])
                g.fillOval(shape[0] - 2, shape[1] - 2, 5, 5);
            else
                g.drawLine(shape[0], shape[1], shape[2], shape[3]);
        }
        if (dragging) {
            g.setColor(color);
            g.drawLine(x1, y1, x2, y2);
        }
    }
}
