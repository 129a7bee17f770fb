package visualform;

import java.awt.Rectangle;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** A form: its size, its own property values and its objects, the last one on top. */
public final class DesignForm {
    public final String name;
    public final Rectangle bounds = new Rectangle(0, 0, 400, 300);
    public final Map<String, String> properties = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
    public final List<DesignObject> objects = new ArrayList<>();
    /** The selected object; null when the form itself is selected. */
    public DesignObject selected;
    /** The window that shows the form; null without a display. */
    public FormWindow window;

    public DesignForm(String name) {
        this.name = name;
    }

    public DesignObject find(String objectName) {
        for (DesignObject object : objects)
            if (object.name.equals(objectName))
                return object;
        return null;
    }

    /** The first name cls + n the form does not use (the workbench gives the object its own). */
    public String freeName(String cls) {
        for (int n = 1;; n++) {
            String candidate = cls + n;
            if (find(candidate) == null && !candidate.equals(name))
                return candidate;
        }
    }

    /** The topmost object at the point, or null. */
    public DesignObject objectAt(int x, int y) {
        for (int i = objects.size() - 1; i >= 0; i--)
            if (objects.get(i).bounds.contains(x, y))
                return objects.get(i);
        return null;
    }
}
