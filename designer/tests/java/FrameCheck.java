import java.awt.*;
import java.lang.reflect.Method;

/**
 * Prints the components of a designed class, one line each: "<class> <x> <y> <width> <height>
 * <text>" (a label's text, a button's label, a list's items joined by commas). An application
 * ("FrameCheck Form1") runs its main method and shows its frame, whose components are printed;
 * a bean without one ("FrameCheck Bean1") is made as a bean and its own components are printed.
 */
public class FrameCheck {
    public static void main(String[] args) throws Exception {
        Class<?> designed = Class.forName(args[0]);
        Method main = null;
        try {
            main = designed.getMethod("main", String[].class);
        } catch (NoSuchMethodException e) {
            // a bean: no program of its own
        }
        final Container container;
        if (main == null) {
            container = (Container) java.beans.Beans.instantiate(FrameCheck.class.getClassLoader(), args[0]);
        } else {
            main.invoke(null, (Object) new String[0]);
            container = shownFrame();
            if (container == null) {
                System.out.println("no frame");
                System.exit(1);
            }
            Thread.sleep(500);
        }
        EventQueue.invokeAndWait(() -> {
            for (Component component : container.getComponents()) {
                Rectangle r = component.getBounds();
                System.out.println(component.getClass().getSimpleName() + " " + r.x + " " + r.y + " " + r.width + " "
                                   + r.height + " " + text(component));
            }
        });
        System.exit(0);
    }

    private static Frame shownFrame() throws InterruptedException {
        for (int i = 0; i < 100; i++) {
            for (Frame frame : Frame.getFrames())
                if (frame.isShowing())
                    return frame;
            Thread.sleep(100);
        }
        return null;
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
