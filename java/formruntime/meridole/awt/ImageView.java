package meridole.awt;

import java.awt.Canvas;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Toolkit;
import java.net.MalformedURLException;
import java.net.URL;

/** An image on a form, from a URL (setPath, "file:///...") or a file name, drawn to the view's size. */
public class ImageView extends Canvas {
    private transient Image image;
    private String path = "";
    private String filename = "";

    public String getPath() {
        return path;
    }

    /** A URL such as file:///home/me/picture.gif; an unreadable URL shows nothing. */
    public void setPath(String value) {
        path = value == null ? "" : value;
        try {
            image = path.isEmpty() ? null : Toolkit.getDefaultToolkit().getImage(new URL(path));
        } catch (MalformedURLException e) {
            image = null;
        }
        repaint();
    }

    public String getFilename() {
        return filename;
    }

    public void setFilename(String value) {
        filename = value == null ? "" : value;
        image = filename.isEmpty() ? null : Toolkit.getDefaultToolkit().getImage(filename);
        repaint();
    }

    public Image getImage() {
        return image;
    }

    @Override
    public void paint(Graphics g) {
        if (image != null)
            g.drawImage(image, 0, 0, getWidth(), getHeight(), this);
    }
}
