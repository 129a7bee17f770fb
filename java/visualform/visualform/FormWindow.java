package visualform;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Cursor;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.List;

/**
 * The window of one form. Its surface covers the whole frame, so an object's place on the
 * surface is its place in the frame at run time; the objects are the real components, printed
 * into their places, with handles around the selected one.
 */
final class FormWindow extends Frame {
    static final int HANDLE = 6;
    private static final int ICON = 32;

    private final Designer designer;
    private final DesignForm form;
    private final Surface surface = new Surface();

    FormWindow(Designer designer, DesignForm form, Point location) {
        super(form.name);
        this.designer = designer;
        this.form = form;
        setLayout(null);
        add(surface);
        setLocation(location);
        fitToForm();
        addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                setVisible(false);
            }

            @Override
            public void windowActivated(WindowEvent e) {
                designer.formActivated(form);
            }
        });
        addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                surface.setBounds(0, 0, getWidth(), getHeight());
                designer.formResized(form, getX(), getY(), getWidth(), getHeight());
            }
        });
    }

    /** The frame takes the form's size (the outer size, as setSize gives it at run time). */
    void fitToForm() {
        if (getWidth() != form.bounds.width || getHeight() != form.bounds.height)
            setSize(form.bounds.width, form.bounds.height);
        surface.setBounds(0, 0, form.bounds.width, form.bounds.height);
        surface.repaint();
    }

    void redraw() {
        surface.repaint();
    }

    void setPlacing(boolean placing) {
        surface.setCursor(Cursor.getPredefinedCursor(placing ? Cursor.CROSSHAIR_CURSOR : Cursor.DEFAULT_CURSOR));
    }

    /** Where a point of the surface is on the screen (null while the window is not shown). */
    Point surfaceOnScreen() {
        return surface.isShowing() ? surface.getLocationOnScreen() : null;
    }

    private final class Surface extends Canvas {
        private Image buffer;
        private DesignObject dragged;
        private int handle = -1;          // the handle being dragged, -1 for a move
        private Point pressedAt;
        private Rectangle before;

        Surface() {
            setFocusable(true);
            MouseAdapter mouse = new MouseAdapter() {
                @Override
                public void mousePressed(MouseEvent e) {
                    pressed(e);
                }

                @Override
                public void mouseDragged(MouseEvent e) {
                    dragged(e);
                }

                @Override
                public void mouseReleased(MouseEvent e) {
                    released();
                }
            };
            addMouseListener(mouse);
            addMouseMotionListener(mouse);
            addKeyListener(new KeyAdapter() {
                @Override
                public void keyPressed(KeyEvent e) {
                    key(e);
                }
            });
        }

        private void pressed(MouseEvent e) {
            requestFocusInWindow();
            if (designer.placeAt(form, e.getX(), e.getY()))
                return;
            DesignObject selected = form.selected;
            handle = selected == null ? -1 : handleAt(selected.bounds, e.getX(), e.getY());
            DesignObject hit = handle >= 0 ? selected : form.objectAt(e.getX(), e.getY());
            designer.select(form, hit);
            dragged = hit;
            pressedAt = e.getPoint();
            before = hit == null ? null : new Rectangle(hit.bounds);
        }

        private void dragged(MouseEvent e) {
            if (dragged == null)
                return;
            int dx = e.getX() - pressedAt.x;
            int dy = e.getY() - pressedAt.y;
            Rectangle r = new Rectangle(before);
            if (handle < 0) {
                r.x = designer.snapX(before.x + dx);
                r.y = designer.snapY(before.y + dy);
            } else {
                int left = before.x, top = before.y, right = before.x + before.width, bottom = before.y + before.height;
                if (handle == 0 || handle == 6 || handle == 7) left = designer.snapX(left + dx);
                if (handle == 2 || handle == 3 || handle == 4) right = designer.snapX(right + dx);
                if (handle == 0 || handle == 1 || handle == 2) top = designer.snapY(top + dy);
                if (handle == 4 || handle == 5 || handle == 6) bottom = designer.snapY(bottom + dy);
                r.setBounds(Math.min(left, right - 4), Math.min(top, bottom - 4),
                            Math.max(4, right - left), Math.max(4, bottom - top));
            }
            designer.moveTo(form, dragged, r, false);
        }

        private void released() {
            if (dragged != null && !dragged.bounds.equals(before))
                designer.moveTo(form, dragged, new Rectangle(dragged.bounds), true);
            dragged = null;
        }

        private void key(KeyEvent e) {
            DesignObject selected = form.selected;
            if (e.getKeyCode() == KeyEvent.VK_ESCAPE) {
                designer.cancelPlacing();
                return;
            }
            if (selected == null)
                return;
            if (e.getKeyCode() == KeyEvent.VK_DELETE) {
                designer.deleteByUser(form, selected);
                return;
            }
            int dx = 0, dy = 0;
            switch (e.getKeyCode()) {
            case KeyEvent.VK_LEFT: dx = -1; break;
            case KeyEvent.VK_RIGHT: dx = 1; break;
            case KeyEvent.VK_UP: dy = -1; break;
            case KeyEvent.VK_DOWN: dy = 1; break;
            default: return;
            }
            dx *= designer.stepX();
            dy *= designer.stepY();
            Rectangle r = new Rectangle(selected.bounds);
            if (e.isShiftDown()) {
                r.width = Math.max(4, r.width + dx);
                r.height = Math.max(4, r.height + dy);
            } else {
                r.translate(dx, dy);
            }
            designer.moveTo(form, selected, r, true);
        }

        @Override
        public void update(Graphics g) {
            paint(g);
        }

        @Override
        public void paint(Graphics screen) {
            Dimension size = getSize();
            Rectangle area = paintedArea(screen, size);
            if (area.isEmpty())
                return;
            if (buffer == null || buffer.getWidth(null) < area.width || buffer.getHeight(null) < area.height)
                buffer = createImage(area.width, area.height);
            Graphics g = buffer.getGraphics();
            g.translate(-area.x, -area.y);
            g.clipRect(area.x, area.y, area.width, area.height);
            Color background = Values.toColor(form.properties.get("Background"));
            g.setColor(background != null ? background : getBackground());
            g.fillRect(0, 0, size.width, size.height);
            designer.drawGrid(g, size);
            List<String> menus = null;
            for (DesignObject object : form.objects) {
                if (object.isVisual() && object.specimen != null)
                    drawSpecimen(g, object);
                else
                    drawIcon(g, object);
                if ("MenuBar".equals(object.cls))
                    menus = object.items("Items");
            }
            if (menus != null)
                drawMenuStrip(g, menus, size.width);
            if (form.selected != null)
                drawHandles(g, form.selected.bounds);
            g.dispose();
            screen.drawImage(buffer, area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, area.width,
                             area.height, null);
        }

        /**
         * The part of the surface to paint: what is asked for, within what the screen shows of it.
         * A form may be far larger than the screen (32767 pixels each way), its off-screen copy
         * never is.
         */
        private Rectangle paintedArea(Graphics screen, Dimension size) {
            Rectangle area = new Rectangle(size);
            Rectangle asked = screen.getClipBounds();
            if (asked != null)
                area = area.intersection(asked);
            try {
                Point at = getLocationOnScreen();
                Dimension screenSize = getToolkit().getScreenSize();
                area = area.intersection(new Rectangle(-at.x, -at.y, screenSize.width, screenSize.height));
            } catch (java.awt.IllegalComponentStateException notShown) {
                return new Rectangle();
            }
            return area;
        }

        private void drawSpecimen(Graphics g, DesignObject object) {
            Rectangle r = object.bounds;
            Graphics clip = g.create(r.x, r.y, r.width, r.height);
            try {
                object.specimen.printAll(clip);
            } finally {
                clip.dispose();
            }
            // An image without a picture shows nothing at run time: the designer marks its place.
            if (object.specimen instanceof meridole.awt.ImageView && ((meridole.awt.ImageView) object.specimen).getImage() == null) {
                g.setColor(Color.gray);
                for (int x = r.x; x < r.x + r.width; x += 4) {
                    g.drawLine(x, r.y, x + 1, r.y);
                    g.drawLine(x, r.y + r.height - 1, x + 1, r.y + r.height - 1);
                }
                for (int y = r.y; y < r.y + r.height; y += 4) {
                    g.drawLine(r.x, y, r.x, y + 1);
                    g.drawLine(r.x + r.width - 1, y, r.x + r.width - 1, y + 1);
                }
            }
        }

        private void drawIcon(Graphics g, DesignObject object) {
            Rectangle r = new Rectangle(object.bounds.x, object.bounds.y, ICON, ICON);
            g.setColor(new Color(223, 223, 223));
            g.fill3DRect(r.x, r.y, r.width, r.height, true);
            g.setColor(Color.black);
            g.setFont(new Font("Dialog", Font.PLAIN, 10));
            FontMetrics metrics = g.getFontMetrics();
            String mark = object.isBean() ? "Bean" : object.cls.replaceAll("[a-z]", "");
            g.drawString(mark, r.x + (r.width - metrics.stringWidth(mark)) / 2, r.y + (r.height + metrics.getAscent()) / 2 - 2);
            g.drawString(object.name, r.x, r.y + r.height + metrics.getAscent());
        }

        private void drawMenuStrip(Graphics g, List<String> menus, int width) {
            g.setColor(new Color(223, 223, 223));
            g.fill3DRect(0, 0, width, 22, true);
            g.setColor(Color.black);
            g.setFont(new Font("Dialog", Font.PLAIN, 12));
            int x = 8;
            for (String menu : menus) {
                g.drawString(menu, x, 16);
                x += g.getFontMetrics().stringWidth(menu) + 16;
            }
        }

        private void drawHandles(Graphics g, Rectangle r) {
            g.setColor(Color.black);
            for (Point p : handlePoints(r))
                g.fillRect(p.x - HANDLE / 2, p.y - HANDLE / 2, HANDLE, HANDLE);
        }
    }

    /** The eight handles clockwise from the top left corner. */
    static Point[] handlePoints(Rectangle r) {
        int cx = r.x + r.width / 2, cy = r.y + r.height / 2, right = r.x + r.width, bottom = r.y + r.height;
        return new Point[] {new Point(r.x, r.y), new Point(cx, r.y), new Point(right, r.y), new Point(right, cy),
                            new Point(right, bottom), new Point(cx, bottom), new Point(r.x, bottom), new Point(r.x, cy)};
    }

    static int handleAt(Rectangle r, int x, int y) {
        Point[] points = handlePoints(r);
        for (int i = 0; i < points.length; i++)
            if (Math.abs(points[i].x - x) <= HANDLE / 2 && Math.abs(points[i].y - y) <= HANDLE / 2)
                return i;
        return -1;
    }
}
