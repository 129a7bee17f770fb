package visualform;

import java.awt.Component;
import java.awt.Rectangle;
import java.util.Map;
import java.util.TreeMap;

/** One component of a form as the designer holds it: class, name, bounds and property values. */
public final class DesignObject {
    /** The classes that have no place of their own at run time: shown as an icon. */
    private static final java.util.Set<String> NON_VISUAL =
        java.util.Set.of("FileDialog", "MessageFrame", "FindDialog", "MenuBar");

    public final String cls;
    public String name;
    public final Rectangle bounds = new Rectangle();
    public final Map<String, String> properties = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
    /** The real AWT component that shows the object as it looks at run time (null without a display). */
    public Component specimen;
    /** A JavaBean's instance, its class and the directory it was loaded from. */
    public Object bean;
    public String beanClass = "";
    public String beanDir = "";
    /** A bean placed by the user, whose description goes to the workbench once it has its name. */
    public boolean reportPending;

    public DesignObject(String cls, String name) {
        this.cls = cls;
        this.name = name;
    }

    public boolean isBean() {
        return "Bean".equals(cls);
    }

    /** Drawn as its real component; everything else as an icon with its name. */
    public boolean isVisual() {
        if (isBean())
            return bean instanceof Component;
        return !NON_VISUAL.contains(cls);
    }

    /**
     * The entries Items0, Items1, ... (or the children of another entry) up to the first empty one,
     * ten at most: the key of an eleventh (Items10) is the first child of the second.
     */
    public java.util.List<String> items(String prefix) {
        java.util.List<String> entries = new java.util.ArrayList<>();
        for (int i = 0; i < 10; i++) {
            String value = properties.get(prefix + i);
            if (value == null || value.isEmpty())
                return entries;
            entries.add(value);
        }
        return entries;
    }
}
