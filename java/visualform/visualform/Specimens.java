package visualform;

import java.awt.Button;
import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.Font;
import java.awt.GridLayout;
import java.awt.Label;
import java.awt.List;
import java.awt.Panel;
import java.awt.TextArea;
import java.awt.TextComponent;
import java.awt.TextField;
import java.awt.Window;

/**
 * The real AWT components that show the objects as they look at run time. They live in a stage
 * window far off the screen: AWT draws a component only while it is showing, and the form's
 * surface prints each one into its place.
 */
final class Specimens {
    private Window stage;

    /** The component of a palette class, or null for the classes without one. */
    Component create(String cls) {
        switch (cls) {
        case "Label": return new Label();
        case "Button": return new Button();
        case "Checkbox": return new Checkbox();
        case "CheckboxGroup": return new Panel(new GridLayout(0, 1));
        case "TextField": return new TextField();
        case "TextArea": return new TextArea();
        case "List": return new List();
        case "Rectangle": return new meridole.awt.Rectangle();
        case "Image": return new meridole.awt.ImageView();
        default: return null;
        }
    }

    /** Puts the object's component on the stage (once) and brings it in line with the object. */
    void show(DesignObject object) {
        Component component = object.specimen;
        if (component == null)
            return;
        if (component.getParent() != stage()) {
            stage().add(component);
        }
        component.setBounds(0, 0, Math.max(1, object.bounds.width), Math.max(1, object.bounds.height));
        if (!object.isBean())
            apply(object, component);
        if (component instanceof Container)
            ((Container) component).validate();
    }

    void remove(DesignObject object) {
        if (object.specimen != null && stage != null)
            stage.remove(object.specimen);
    }

    private Window stage() {
        if (stage == null) {
            stage = new Window(null);
            stage.setType(Window.Type.POPUP);
            stage.setFocusableWindowState(false);
            stage.setLayout(null);
            stage.setBounds(-20000, -20000, 1200, 900);
            stage.setVisible(true);
        }
        return stage;
    }

    private static void apply(DesignObject object, Component component) {
        String value;
        Font font = Values.toFont(object.properties.get("Font"));
        if (font != null)
            component.setFont(font);
        Color foreground = Values.toColor(object.properties.get("Foreground"));
        if (foreground != null)
            component.setForeground(foreground);
        Color background = Values.toColor(object.properties.get("Background"));
        if (background != null)
            component.setBackground(background);
        if ((value = object.properties.get("Enabled")) != null)
            component.setEnabled(Values.isTrue(value));

        if (component instanceof Label) {
            Label label = (Label) component;
            label.setText(text(object, "Text"));
            String alignment = text(object, "Alignment");
            label.setAlignment("CENTER".equals(alignment) ? Label.CENTER : "RIGHT".equals(alignment) ? Label.RIGHT : Label.LEFT);
        } else if (component instanceof Button) {
            ((Button) component).setLabel(text(object, "Label"));
        } else if (component instanceof Checkbox) {
            ((Checkbox) component).setLabel(text(object, "Label"));
            ((Checkbox) component).setState(Values.isTrue(object.properties.get("State")));
        } else if (component instanceof TextComponent) {
            TextComponent textComponent = (TextComponent) component;
            if (!textComponent.getText().equals(text(object, "Text")))
                textComponent.setText(text(object, "Text"));
            value = object.properties.get("Editable");
            textComponent.setEditable(value == null || Values.isTrue(value));
        } else if (component instanceof List) {
            List list = (List) component;
            list.removeAll();
            for (String item : object.items("Items"))
                list.add(item);
            list.setMultipleMode(Values.isTrue(object.properties.get("Multiple")));
        } else if (component instanceof meridole.awt.Rectangle) {
            meridole.awt.Rectangle rectangle = (meridole.awt.Rectangle) component;
            rectangle.setFilled(Values.isTrue(object.properties.get("Filled")));
            Color line = Values.toColor(object.properties.get("LineColor"));
            rectangle.setLineColor(line == null ? Color.black : line);
        } else if (component instanceof meridole.awt.ImageView) {
            meridole.awt.ImageView image = (meridole.awt.ImageView) component;
            if (!text(object, "Path").isEmpty())
                image.setPath(text(object, "Path"));
            else
                image.setFilename(text(object, "Filename"));
        } else if (component instanceof Panel && "CheckboxGroup".equals(object.cls)) {
            Panel panel = (Panel) component;
            panel.removeAll();
            CheckboxGroup group = new CheckboxGroup();
            for (String item : object.items("Items")) {
                Checkbox choice = new Checkbox(item, group, group.getSelectedCheckbox() == null);
                choice.setFont(component.getFont());
                choice.setForeground(component.getForeground());
                choice.setBackground(component.getBackground());
                panel.add(choice);
            }
        }
    }

    private static String text(DesignObject object, String property) {
        String value = object.properties.get(property);
        return value == null ? "" : value;
    }
}
