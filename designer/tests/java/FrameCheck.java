import java.awt.*;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

/**
 * Prints the components of a designed class, one line each: "<class> <x> <y> <width> <height>
 * <text>" (a label's text, a button's label, a list's items joined by commas). An application
 * ("FrameCheck Form1") runs its main method and shows its frame, whose components are printed;
 * a bean without one ("FrameCheck Bean1") is made as a bean and its own components are printed.
 *
 * "FrameCheck Form1 texts" prints every text the application's frame holds instead, one line each
 * as "<where>=<text>": a label's text and font name, a list's entries, the menus and menu entries
 * of its menu bar, and the title, directory and file of each file dialog the form keeps. In a
 * text, a backslash is written "\\" and every character outside printable ASCII as "\\uXXXX"
 * (UTF-16), so the lines compare exactly and nothing in a text starts a line.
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
        boolean texts = args.length > 1 && args[1].equals("texts");
        EventQueue.invokeAndWait(() -> {
            if (texts) {
                printTexts((Frame) container);
                return;
            }
            for (Component component : container.getComponents()) {
                Rectangle r = component.getBounds();
                System.out.println(component.getClass().getSimpleName() + " " + r.x + " " + r.y + " " + r.width + " "
                                   + r.height + " " + text(component));
            }
        });
        System.exit(0);
    }

    private static void printTexts(Frame frame) {
        for (Component component : frame.getComponents()) {
            if (component instanceof Label) {
                print("Label", ((Label) component).getText());
                print("Label.font", component.getFont().getName());
            } else if (component instanceof java.awt.List) {
                String[] items = ((java.awt.List) component).getItems();
                for (int i = 0; i < items.length; i++)
                    print("List[" + i + "]", items[i]);
            }
        }
        MenuBar bar = frame.getMenuBar();
        for (int m = 0; bar != null && m < bar.getMenuCount(); m++) {
            Menu menu = bar.getMenu(m);
            print("Menu[" + m + "]", menu.getLabel());
            for (int i = 0; i < menu.getItemCount(); i++)
                print("Menu[" + m + "][" + i + "]", menu.getItem(i).getLabel());
        }
        for (Field field : frame.getClass().getDeclaredFields()) {
            if (!FileDialog.class.isAssignableFrom(field.getType()))
                continue;
            try {
                field.setAccessible(true);
                FileDialog dialog = (FileDialog) field.get(frame);
                print("FileDialog.title", dialog.getTitle());
                print("FileDialog.directory", dialog.getDirectory());
                print("FileDialog.file", dialog.getFile());
            } catch (IllegalAccessException e) {
                print("FileDialog", e.toString());
            }
        }
    }

    private static void print(String where, String text) {
        StringBuilder line = new StringBuilder(where).append('=');
        for (char c : String.valueOf(text).toCharArray()) {
            if (c == '\\')
                line.append("\\\\");
            else if (c >= 0x20 && c < 0x7f)
                line.append(c);
            else
                line.append(String.format("\\u%04X", (int) c));
        }
        System.out.println(line);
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
