import java.awt.*;
import java.io.File;
import javax.imageio.ImageIO;

/**
 * Runs an application's main class and, once its frame shows, prints every component of the
 * shown frames: "<class> <x> <y> <width> <height> <text>" (a label's text, a button's label, a
 * list's items joined by commas). "FrameCheck Form1 [picture.png]" also keeps a picture of the
 * frame.
 */
public class FrameCheck {
    public static void main(String[] args) throws Exception {
        Class.forName(args[0]).getMethod("main", String[].class).invoke(null, (Object) new String[0]);
        Frame shown = null;
        for (int i = 0; i < 100 && shown == null; i++) {
            for (Frame frame : Frame.getFrames())
                if (frame.isShowing())
                    shown = frame;
            Thread.sleep(100);
        }
        if (shown == null) {
            System.out.println("no frame");
            System.exit(1);
        }
        final Frame frame = shown;
        Thread.sleep(500);
        EventQueue.invokeAndWait(() -> {
            for (Component component : frame.getComponents()) {
                Rectangle r = component.getBounds();
                System.out.println(component.getClass().getSimpleName() + " " + r.x + " " + r.y + " " + r.width + " "
                                   + r.height + " " + text(component));
            }
        });
        if (args.length > 1) {
            Point at = frame.getLocationOnScreen();
            Rectangle area = new Rectangle(at.x, at.y, frame.getWidth(), frame.getHeight());
            ImageIO.write(new Robot().createScreenCapture(area), "png", new File(args[1]));
        }
        System.exit(0);
    }

    private static String text(Component component) {
        if (component instanceof Label)
            return ((Label) component).getText();
        if (component instanceof Button)
            return ((Button) component).getLabel();
        if (component instanceof java.awt.List)
            return String.join(",", ((java.awt.List) component).getItems());
        return "";
    }
}
