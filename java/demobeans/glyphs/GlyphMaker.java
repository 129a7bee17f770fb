import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * Draws the palette glyphs of the demo beans at build time:
 *   <userlib>/sun.demo.buttons.bmp, sun.demo.jelly.bmp, sun.demo.select.bmp, sun.demo.test.bmp,
 *   sun.demo.transitional.bmp (a bean's glyph is named after its package), and
 *   <data>/DefaultBean.bmp for beans without a glyph of their own.
 * Each bitmap holds two 20 x 20 images side by side, the button's face and its disabled form.
 */
public final class GlyphMaker {
    static final int SIDE = 20;
    static final Color FACE = new Color(192, 192, 192);

    private GlyphMaker() {
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: GlyphMaker <userlib directory> <data directory>");
            System.exit(1);
        }
        File userlib = new File(args[0]);
        File data = new File(args[1]);
        write(new File(userlib, "sun.demo.buttons.bmp"), 0);
        write(new File(userlib, "sun.demo.jelly.bmp"), 1);
        write(new File(userlib, "sun.demo.select.bmp"), 2);
        write(new File(userlib, "sun.demo.test.bmp"), 3);
        write(new File(userlib, "sun.demo.transitional.bmp"), 4);
        write(new File(data, "DefaultBean.bmp"), 5);
    }

    static void write(File file, int kind) throws IOException {
        File parent = file.getParentFile();
        if (parent != null && !parent.isDirectory() && !parent.mkdirs())
            throw new IOException("cannot make " + parent);
        BufferedImage face = new BufferedImage(SIDE, SIDE, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = face.createGraphics();
        g.setColor(FACE);
        g.fillRect(0, 0, SIDE, SIDE);
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        draw(g, kind);
        g.dispose();

        BufferedImage both = new BufferedImage(2 * SIDE, SIDE, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < SIDE; y++) {
            for (int x = 0; x < SIDE; x++) {
                int rgb = face.getRGB(x, y);
                both.setRGB(x, y, rgb);
                both.setRGB(SIDE + x, y, disabled(rgb));
            }
        }
        if (!ImageIO.write(both, "bmp", file))
            throw new IOException("no BMP writer for " + file);
    }

    /** The disabled form: the face colour stays, everything else becomes a light grey. */
    static int disabled(int rgb) {
        if ((rgb & 0xffffff) == (FACE.getRGB() & 0xffffff))
            return rgb;
        int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
        int grey = 128 + (r * 30 + g * 59 + b * 11) / 400;
        return (grey << 16) | (grey << 8) | grey;
    }

    static void draw(Graphics2D g, int kind) {
        switch (kind) {
        case 0: // a push button
            g.setColor(Color.white);
            g.fillRect(2, 5, 16, 10);
            g.setColor(Color.darkGray);
            g.drawRect(2, 5, 15, 9);
            g.setColor(Color.black);
            g.fillRect(6, 9, 8, 2);
            break;
        case 1: // a jelly bean
            g.setColor(new Color(230, 80, 40));
            g.fillOval(2, 5, 16, 10);
            g.setColor(Color.white);
            g.fillOval(6, 7, 4, 2);
            break;
        case 2: // a choice with its arrow
            g.setColor(Color.white);
            g.fillRect(1, 6, 18, 8);
            g.setColor(Color.black);
            g.drawRect(1, 6, 17, 7);
            g.fillPolygon(new int[] {12, 17, 14}, new int[] {8, 8, 12}, 3);
            break;
        case 3: // a bridge
            g.setColor(new Color(40, 90, 200));
            g.setStroke(new BasicStroke(2));
            g.drawArc(2, 6, 16, 14, 0, 180);
            g.drawLine(1, 13, 19, 13);
            g.drawLine(6, 8, 6, 13);
            g.drawLine(14, 8, 14, 13);
            break;
        case 4: // steps of colour
            Color[] steps = {Color.red, Color.orange, Color.yellow, Color.green};
            for (int i = 0; i < steps.length; i++) {
                g.setColor(steps[i]);
                g.fillRect(2 + 4 * i, 14 - 3 * i, 4, 3 + 3 * i);
            }
            break;
        default: // a coffee bean
            g.setColor(new Color(110, 60, 20));
            g.fillOval(4, 3, 12, 14);
            g.setColor(FACE);
            g.setStroke(new BasicStroke(1.5f));
            g.drawArc(7, 4, 6, 12, 90, 180);
            break;
        }
    }
}
