import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;

/**
 * Makes the sounds and pictures of the example programs at build time:
 *   AUDIO/beep.au, ding.au, joy.au, return.au and IMAGES/cross.gif, not.gif (Tic Tac Toe),
 *   SOUNDS/*.au (MouseTrack),
 * below the data directory given as the only argument. Sounds are short synthesised tones
 * (8 kHz, 16-bit, mono), written by javax.sound.sampled; pictures are drawn and written by
 * javax.imageio.
 */
public final class MediaMaker {
    private static final float RATE = 8000f;

    private MediaMaker() {
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.err.println("usage: MediaMaker <data directory>");
            System.exit(1);
        }
        File data = new File(args[0]);
        File audio = directory(data, "AUDIO");
        sound(new File(audio, "beep.au"), tone(880, 0.12, 0.0));
        sound(new File(audio, "ding.au"), tone(1320, 0.45, 8.0));
        sound(new File(audio, "joy.au"), join(tone(523, 0.12, 2), tone(659, 0.12, 2), tone(784, 0.12, 2), tone(1047, 0.3, 4)));
        sound(new File(audio, "return.au"), sweep(900, 300, 0.3));

        File images = directory(data, "IMAGES");
        picture(new File(images, "cross.gif"), cross());
        picture(new File(images, "not.gif"), nought());

        File sounds = directory(data, "SOUNDS");
        sound(new File(sounds, "adapt-or-die.au"), join(tone(392, 0.2, 1), tone(311, 0.2, 1), tone(262, 0.4, 2)));
        sound(new File(sounds, "cannot.be.completed.au"), join(tone(220, 0.15, 0), silence(0.05), tone(220, 0.15, 0)));
        sound(new File(sounds, "danger,danger...!.au"), join(sweep(600, 1200, 0.2), sweep(600, 1200, 0.2), sweep(600, 1200, 0.2)));
        sound(new File(sounds, "ip.au"), tone(1760, 0.06, 0));
        sound(new File(sounds, "that.hurts.au"), sweep(700, 200, 0.35));
        sound(new File(sounds, "thin.bell.au"), join(tone(2093, 0.6, 6), silence(0.02)));
        sound(new File(sounds, "tiptoe.thru.the.tulips.au"),
              join(tone(784, 0.15, 2), tone(880, 0.15, 2), tone(988, 0.15, 2), tone(1047, 0.15, 2),
                   tone(988, 0.15, 2), tone(880, 0.15, 2), tone(784, 0.3, 3)));
    }

    private static File directory(File parent, String name) throws IOException {
        File dir = new File(parent, name);
        if (!dir.isDirectory() && !dir.mkdirs())
            throw new IOException("cannot make " + dir);
        return dir;
    }

    /** Samples of a sine tone; decay > 0 lets it fade exponentially. */
    private static short[] tone(double frequency, double seconds, double decay) {
        int count = (int) (RATE * seconds);
        short[] samples = new short[count];
        for (int i = 0; i < count; i++) {
            double t = i / RATE;
            double envelope = Math.exp(-decay * t) * Math.min(1.0, Math.min(i, count - i) / 80.0);
            samples[i] = (short) (Math.sin(2 * Math.PI * frequency * t) * envelope * 12000);
        }
        return samples;
    }

    private static short[] sweep(double from, double to, double seconds) {
        int count = (int) (RATE * seconds);
        short[] samples = new short[count];
        double phase = 0;
        for (int i = 0; i < count; i++) {
            double frequency = from + (to - from) * i / count;
            phase += 2 * Math.PI * frequency / RATE;
            double envelope = Math.min(1.0, Math.min(i, count - i) / 80.0);
            samples[i] = (short) (Math.sin(phase) * envelope * 12000);
        }
        return samples;
    }

    private static short[] silence(double seconds) {
        return new short[(int) (RATE * seconds)];
    }

    private static short[] join(short[]... parts) {
        int length = 0;
        for (short[] part : parts)
            length += part.length;
        short[] all = new short[length];
        int at = 0;
        for (short[] part : parts) {
            System.arraycopy(part, 0, all, at, part.length);
            at += part.length;
        }
        return all;
    }

    private static void sound(File file, short[] samples) throws IOException {
        byte[] bytes = new byte[samples.length * 2];
        for (int i = 0; i < samples.length; i++) {
            bytes[2 * i] = (byte) (samples[i] >> 8);
            bytes[2 * i + 1] = (byte) samples[i];
        }
        AudioFormat format = new AudioFormat(RATE, 16, 1, true, true);
        AudioInputStream stream = new AudioInputStream(new ByteArrayInputStream(bytes), format, samples.length);
        AudioSystem.write(stream, AudioFileFormat.Type.AU, file);
    }

    private static BufferedImage canvas() {
        BufferedImage image = new BufferedImage(48, 48, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.white);
        g.fillRect(0, 0, 48, 48);
        g.dispose();
        return image;
    }

    private static BufferedImage cross() {
        BufferedImage image = canvas();
        Graphics2D g = image.createGraphics();
        g.setStroke(new BasicStroke(6, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        g.setColor(new Color(200, 30, 30));
        g.drawLine(8, 8, 40, 40);
        g.drawLine(40, 8, 8, 40);
        g.dispose();
        return image;
    }

    private static BufferedImage nought() {
        BufferedImage image = canvas();
        Graphics2D g = image.createGraphics();
        g.setStroke(new BasicStroke(6));
        g.setColor(new Color(30, 60, 200));
        g.drawOval(8, 8, 32, 32);
        g.dispose();
        return image;
    }

    private static void picture(File file, BufferedImage image) throws IOException {
        if (!ImageIO.write(image, "gif", file))
            throw new IOException("no GIF writer for " + file);
    }
}
