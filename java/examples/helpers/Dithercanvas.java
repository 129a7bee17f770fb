import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.image.MemoryImageSource;

/**
 * Shows a colour run from one colour to another, left to right, using only the two pure colours:
 * each pixel takes one of them by an ordered 4 x 4 threshold pattern, so the mixture is made by
 * the eye (dithering). Part of the "Colors" example; the class is copied next to the example.
 */
public class Dithercanvas extends Canvas {
    private static final int[] THRESHOLDS = {
        0, 8, 2, 10,
        12, 4, 14, 6,
        3, 11, 1, 9,
        15, 7, 13, 5,
    };

    private Color from = Color.black;
    private Color to = Color.white;
    private Image image;
    private int imageWidth;
    private int imageHeight;

    public Dithercanvas() {
        setBackground(Color.white);
    }

    public void setColors(Color from, Color to) {
        this.from = from;
        this.to = to;
        image = null;
        repaint();
    }

    public Color getFromColor() {
        return from;
    }

    public Color getToColor() {
        return to;
    }

    public Dimension getPreferredSize() {
        return new Dimension(256, 128);
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        int width = Math.max(1, getSize().width);
        int height = Math.max(1, getSize().height);
        if (image == null || width != imageWidth || height != imageHeight) {
            image = createImage(new MemoryImageSource(width, height, pixels(width, height), 0, width));
            imageWidth = width;
            imageHeight = height;
        }
        g.drawImage(image, 0, 0, this);
    }

    /** The pixels of the run; the share of the second colour grows from 0 to 16 sixteenths. */
    int[] pixels(int width, int height) {
        int[] pixels = new int[width * height];
        int first = 0xff000000 | from.getRGB();
        int second = 0xff000000 | to.getRGB();
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int share = width == 1 ? 16 : x * 16 / (width - 1);
                int threshold = THRESHOLDS[(y % 4) * 4 + (x % 4)];
                pixels[y * width + x] = share > threshold ? second : first;
            }
        }
        return pixels;
    }
}
