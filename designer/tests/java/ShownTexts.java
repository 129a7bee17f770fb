import java.awt.*;
import java.lang.reflect.Field;

/**
 * Runs a designed application ("ShownTexts Form1") and prints every text its shown frame holds,
 * one line each as "<where>=<text>": a label's text and font name, a list's entries, the menus
 * and menu entries of its menu bar, and the title, directory and file of each file dialog the
 * form keeps. In a text, a backslash is written "\\" and every character outside printable ASCII
 * as "\\uXXXX" (UTF-16), so the lines compare exactly and nothing in a text starts a line.
 */
public class ShownTexts {
    public static void main(String[] args) throws Exception {
        Class<?> designed = Class.forName(args[0]);
        designed.getMethod("main", String[].class).invoke(null, (Object) new String[0]);
        Frame frame = shownFrame();
        if (frame == null) {
            System.out.println("no frame");
            System.exit(1);
        }
        Thread.sleep(500);
        EventQueue.invokeAndWait(() -> {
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
}
