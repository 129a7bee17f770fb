package visualform;

import java.awt.Color;
import java.awt.Component;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Point;
import java.awt.Rectangle;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The designer's forms and what the workbench's commands and the user's actions do to them.
 * Everything runs on the AWT event thread (on the link thread when there is no display).
 *
 * Callbacks to the workbench: 0 form (the form is selected), 1 form class name (an object is
 * selected), 2 form owner class name left top width height (the user placed an object), 3 form
 * name (an object, or the form itself, is gone), 4 form name left top width height (moved or
 * resized), 5 to 8 the description of a placed bean.
 */
public final class Designer {
    /** What a command answers and the callbacks it causes, sent after the answer. */
    public static final class Result {
        public int reply;
        public final List<String[]> callbacks = new ArrayList<>();

        Result(int reply) {
            this.reply = reply;
        }
    }

    public static final int NOT_DONE = -1;
    /** Where the first form's window goes: right of the editor pages, below the main window. */
    public static final int FIRST_FORM_X = 640;
    public static final int FIRST_FORM_Y = 180;

    private final Map<String, DesignForm> forms = new LinkedHashMap<>();
    private final Link link;
    private final boolean display;
    private final Specimens specimens = new Specimens();
    private DesignForm current;
    private boolean gridEnabled = true;
    private int gridX = 8;
    private int gridY = 8;
    private Catalogue catalogue = Catalogue.empty();
    private Path userlib;
    private String placingClass;
    private String placingDescription;
    private int opened;
    /** The forms whose objects the workbench is loading: they are shown once it is done. */
    private final java.util.Set<String> loading = new java.util.HashSet<>();

    public Designer(Link link, boolean display) {
        this.link = link;
        this.display = display;
    }

    // ---- commands

    /** The answer to a command that failed on the way. */
    public Result failed() {
        return new Result(NOT_DONE);
    }

    public Result execute(int code, String[] slots) {
        switch (code) {
        case 1: return newObject(slots[0], slots[1]);
        case 2: return createObject(Tokens.split(slots[0]));
        case 3: return setProperty(Tokens.split(slots[0]), slots[1], slots[2]);
        case 5: return new Result(objectCount());
        case 6: return new Result(0);
        case 7: return selectObject(slots[0], slots[2]);
        case 8: return deleteObject(Tokens.split(slots[0]));
        case 9: return setGrid(Tokens.split(slots[0]));
        case 10: return setDataDir(slots[0]);
        case 11: return setLoading(Tokens.split(slots[0]));
        case 12: return serializeBean(Tokens.split(slots[0]));
        case 13: return showForm();
        default: return new Result(NOT_DONE);
        }
    }

    private Result newObject(String cls, String description) {
        if (cls.isEmpty())
            return new Result(NOT_DONE);
        placingClass = cls;
        placingDescription = description;
        setPlacing(true);
        return new Result(0);
    }

    private Result createObject(List<String> words) {
        if (words.size() < 3)
            return new Result(NOT_DONE);
        String formName = words.get(0);
        String cls = words.get(1);
        String name = words.get(2);
        if ("Visualmain".equals(cls)) {
            DesignForm form = forms.get(formName);
            if (form == null) {
                form = new DesignForm(formName);
                form.properties.putAll(catalogue.defaults("Visualmain"));
                form.bounds.width = Values.toInt(form.properties.get("Width"), 400);
                form.bounds.height = Values.toInt(form.properties.get("Height"), 300);
                forms.put(formName, form);
                if (display) {
                    form.window = new FormWindow(this, form, new Point(FIRST_FORM_X + 32 * (opened % 8), FIRST_FORM_Y + 32 * (opened % 8)));
                    opened++;
                }
            }
            current = form;
            // A form being loaded shows once it has its stored size (at the end of the loading):
            // shown at another size, the window's late size reports would overwrite it.
            if (!loading.contains(formName))
                showForm(form);
            return new Result(0);
        }
        DesignForm form = forms.get(formName);
        if (form == null)
            return new Result(NOT_DONE);
        DesignObject old = form.find(name);
        if (old != null)
            remove(form, old);
        DesignObject object = make(cls, name, 0, 0);
        if (object.isBean()) {
            object.beanClass = words.size() > 3 ? words.get(3) : "";
            object.beanDir = words.size() > 4 ? words.get(4) : "";
            if (!loadBean(object))
                return new Result(NOT_DONE);
        }
        form.objects.add(object);
        shown(form, object);
        return new Result(0);
    }

    private Result setProperty(List<String> words, String name, String value) {
        if (words.size() < 3)
            return new Result(NOT_DONE);
        DesignForm form = forms.get(words.get(0));
        if (form == null)
            return new Result(NOT_DONE);
        String property = words.get(2);
        Result result = new Result(0);
        if (name.equals(form.name)) {
            form.properties.put(property, value);
            if (property.equalsIgnoreCase("Width"))
                form.bounds.width = Values.toInt(value, form.bounds.width);
            else if (property.equalsIgnoreCase("Height"))
                form.bounds.height = Values.toInt(value, form.bounds.height);
            if (form.window != null) {
                form.window.fitToForm();
                form.window.redraw();
            }
            return result;
        }
        DesignObject object = form.find(name);
        if (object == null)
            return new Result(NOT_DONE);
        if (property.equalsIgnoreCase("Name")) {
            if (!value.isEmpty() && !value.equals(object.name) && form.find(value) == null)
                object.name = value;
            if (object.bean instanceof Component)
                ((Component) object.bean).setName(object.name);
            if (object.reportPending) {
                object.reportPending = false;
                result.callbacks.addAll(Beans.describe(form.name, object));
            }
        } else if (property.equalsIgnoreCase("Left")) {
            object.bounds.x = Values.toInt(value, object.bounds.x);
        } else if (property.equalsIgnoreCase("Top")) {
            object.bounds.y = Values.toInt(value, object.bounds.y);
        } else if (property.equalsIgnoreCase("Width")) {
            object.bounds.width = Values.toInt(value, object.bounds.width);
        } else if (property.equalsIgnoreCase("Height")) {
            object.bounds.height = Values.toInt(value, object.bounds.height);
        } else {
            // A new list starts with its first entry: entries of an older, longer list go.
            if (property.equalsIgnoreCase("Items0"))
                object.properties.keySet().removeIf(key -> key.regionMatches(true, 0, "Items", 0, 5) && key.length() > 5
                                                            && key.substring(5).chars().allMatch(Character::isDigit));
            object.properties.put(property, value);
            if (object.bean != null)
                Beans.setProperty(object.bean, property, value);
        }
        shown(form, object);
        return result;
    }

    private Result selectObject(String formName, String name) {
        DesignForm form = forms.get(formName);
        if (form == null)
            return new Result(NOT_DONE);
        current = form;
        form.selected = name.equals(form.name) ? null : form.find(name);
        redraw(form);
        return new Result(0);
    }

    private Result deleteObject(List<String> words) {
        if (words.size() < 3)
            return new Result(NOT_DONE);
        DesignForm form = forms.get(words.get(0));
        if (form == null)
            return new Result(NOT_DONE);
        Result result = new Result(0);
        String name = words.get(2);
        if (name.equals(form.name)) {
            for (DesignObject object : new ArrayList<>(form.objects))
                remove(form, object);
            if (form.window != null)
                form.window.dispose();
            forms.remove(form.name);
            loading.remove(form.name);
            if (current == form)
                current = forms.isEmpty() ? null : forms.values().iterator().next();
        } else {
            DesignObject object = form.find(name);
            if (object == null)
                return new Result(NOT_DONE);
            remove(form, object);
            redraw(form);
        }
        result.callbacks.add(new String[] {"3", form.name + " " + name});
        return result;
    }

    private Result setGrid(List<String> words) {
        if (words.size() < 3)
            return new Result(NOT_DONE);
        gridEnabled = Values.isTrue(words.get(0));
        gridX = Math.max(1, Values.toInt(words.get(1), gridX));
        gridY = Math.max(1, Values.toInt(words.get(2), gridY));
        forms.values().forEach(this::redraw);
        return new Result(0);
    }

    private Result setDataDir(String dir) {
        Path data = Paths.get(dir);
        userlib = data.resolveSibling("userlib");
        try {
            catalogue = Catalogue.read(data.resolve("OBJECTS.vis"));
            return new Result(0);
        } catch (java.io.IOException e) {
            System.err.println("VisualForm: cannot read the object catalogue: " + e);
            return new Result(NOT_DONE);
        }
    }

    private Result setLoading(List<String> words) {
        if (words.size() < 2)
            return new Result(NOT_DONE);
        DesignForm form = forms.get(words.get(0));
        if (Values.isTrue(words.get(1))) {
            loading.add(words.get(0));
        } else if (loading.remove(words.get(0)) && form != null) {
            for (DesignObject object : form.objects)
                specimens.show(object);
            showForm(form);
            redraw(form);
        }
        return new Result(0);
    }

    private void showForm(DesignForm form) {
        if (form.window == null)
            return;
        form.window.fitToForm();
        form.window.setVisible(true);
        form.window.setPlacing(placingClass != null);
    }

    private Result serializeBean(List<String> words) {
        if (words.size() < 4)
            return new Result(NOT_DONE);
        DesignForm form = forms.get(words.get(0));
        DesignObject object = form == null ? null : form.find(words.get(2));
        if (object == null || object.bean == null)
            return new Result(NOT_DONE);
        try {
            Beans.serialize(object.bean, Paths.get(words.get(3)));
            return new Result(0);
        } catch (java.io.IOException | RuntimeException e) {
            System.err.println("VisualForm: cannot serialise " + object.name + ": " + e);
            return new Result(NOT_DONE);
        }
    }

    private Result showForm() {
        if (current == null || current.window == null)
            return new Result(current == null ? NOT_DONE : 0);
        current.window.setVisible(true);
        current.window.toFront();
        return new Result(0);
    }

    // ---- the user's actions

    /** Places the object of the last new-object command at the point; false when none waits. */
    boolean placeAt(DesignForm form, int x, int y) {
        if (placingClass == null)
            return false;
        String cls = placingClass;
        String description = placingDescription;
        cancelPlacing();
        DesignObject object = make(cls, form.freeName(cls), snapX(x), snapY(y));
        if (object.isBean()) {
            List<String> words = Tokens.split(description);
            object.beanClass = words.size() > 1 ? words.get(1) : "";
            object.beanDir = words.size() > 2 ? words.get(2) : "";
            if (!loadBean(object))
                return true;
            object.reportPending = true;
        }
        form.objects.add(object);
        form.selected = object;
        current = form;
        shown(form, object);
        Rectangle r = object.bounds;
        link.callback(2, form.name + " " + form.name + " " + cls + " " + object.name + " " + r.x + " " + r.y + " "
                             + r.width + " " + r.height);
        return true;
    }

    void cancelPlacing() {
        placingClass = null;
        placingDescription = null;
        setPlacing(false);
    }

    void select(DesignForm form, DesignObject object) {
        boolean changed = form.selected != object || current != form;
        form.selected = object;
        current = form;
        redraw(form);
        if (!changed)
            return;
        if (object == null)
            link.callback(0, form.name);
        else
            link.callback(1, form.name + " " + object.cls + " " + object.name);
    }

    /** Moves or resizes an object; done (the mouse let go, a key) tells the workbench. */
    void moveTo(DesignForm form, DesignObject object, Rectangle bounds, boolean done) {
        object.bounds.setBounds(bounds);
        shown(form, object);
        if (done)
            link.callback(4, form.name + " " + object.name + " " + bounds.x + " " + bounds.y + " " + bounds.width + " "
                                 + bounds.height);
    }

    void deleteByUser(DesignForm form, DesignObject object) {
        remove(form, object);
        redraw(form);
        link.callback(3, form.name + " " + object.name);
    }

    void formResized(DesignForm form, int x, int y, int width, int height) {
        // While the workbench loads the form, the sizes come from it, not from the user.
        if (loading.contains(form.name) || (width == form.bounds.width && height == form.bounds.height))
            return;
        form.bounds.setBounds(x, y, width, height);
        link.callback(4, form.name + " " + form.name + " " + x + " " + y + " " + width + " " + height);
    }

    void formActivated(DesignForm form) {
        if (current == form)
            return;
        current = form;
        if (form.selected == null)
            link.callback(0, form.name);
        else
            link.callback(1, form.name + " " + form.selected.cls + " " + form.selected.name);
    }

    int snapX(int x) {
        return gridEnabled ? Math.round((float) x / gridX) * gridX : x;
    }

    int snapY(int y) {
        return gridEnabled ? Math.round((float) y / gridY) * gridY : y;
    }

    int stepX() {
        return gridEnabled ? gridX : 1;
    }

    int stepY() {
        return gridEnabled ? gridY : 1;
    }

    void drawGrid(Graphics g, Dimension size) {
        if (!gridEnabled || gridX < 4 || gridY < 4)
            return;
        g.setColor(Color.gray);
        // Only the points within the painted part: a form may be 32767 pixels each way.
        Rectangle area = new Rectangle(size);
        if (g.getClipBounds() != null)
            area = area.intersection(g.getClipBounds());
        for (int x = area.x - area.x % gridX; x < area.x + area.width; x += gridX)
            for (int y = area.y - area.y % gridY; y < area.y + area.height; y += gridY)
                g.drawLine(x, y, x, y);
    }

    // ---- state

    public int objectCount() {
        int count = 0;
        for (DesignForm form : forms.values())
            count += form.objects.size();
        return count;
    }

    /** The whole model, one line per form and object, as command 5 prints it. */
    public List<String> describe() {
        List<String> lines = new ArrayList<>();
        lines.add("VisualForm: " + forms.size() + " forms, " + objectCount() + " objects, grid "
                  + (gridEnabled ? gridX + "x" + gridY : "off") + (placingClass != null ? ", placing " + placingClass : ""));
        for (DesignForm form : forms.values()) {
            Point screen = form.window == null ? null : form.window.surfaceOnScreen();
            lines.add("Form " + form.name + " size " + form.bounds.width + "x" + form.bounds.height
                      + (screen == null ? " not shown" : " at " + screen.x + "," + screen.y)
                      + (form == current ? " current" : "")
                      + (form.selected == null ? "" : " selected " + form.selected.name));
            for (DesignObject object : form.objects) {
                Rectangle r = object.bounds;
                lines.add("  " + object.cls + " " + object.name + " " + r.x + "," + r.y + "," + r.width + "," + r.height
                          + (object.isBean() ? " bean " + object.beanClass : "") + " " + object.properties);
            }
        }
        return lines;
    }

    // ---- helpers

    private DesignObject make(String cls, String name, int x, int y) {
        DesignObject object = new DesignObject(cls, name);
        object.properties.putAll(catalogue.defaults(cls));
        object.bounds.setBounds(x, y, Values.toInt(object.properties.get("Width"), 64),
                                Values.toInt(object.properties.get("Height"), 32));
        if (display)
            object.specimen = specimens.create(cls);
        return object;
    }

    private boolean loadBean(DesignObject object) {
        try {
            object.bean = Beans.instantiate(object.beanClass, object.beanDir, userlib);
        } catch (Exception | LinkageError e) {
            System.err.println("VisualForm: cannot load the bean " + object.beanClass + ": " + e);
            return false;
        }
        if (object.bean instanceof Component) {
            Component component = (Component) object.bean;
            Dimension preferred = component.getPreferredSize();
            if (preferred.width > 0 && preferred.height > 0)
                object.bounds.setSize(preferred);
            component.setName(object.name);
            if (display)
                object.specimen = component;
        }
        return true;
    }

    private void shown(DesignForm form, DesignObject object) {
        if (loading.contains(form.name))
            return;
        specimens.show(object);
        redraw(form);
    }

    private void remove(DesignForm form, DesignObject object) {
        specimens.remove(object);
        form.objects.remove(object);
        if (form.selected == object)
            form.selected = null;
    }

    private void redraw(DesignForm form) {
        if (form.window != null)
            form.window.redraw();
    }

    private void setPlacing(boolean placing) {
        for (DesignForm form : forms.values())
            if (form.window != null)
                form.window.setPlacing(placing);
    }
}
