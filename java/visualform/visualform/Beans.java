package visualform;

import java.awt.Color;
import java.awt.Component;
import java.awt.Font;
import java.beans.BeanInfo;
import java.beans.EventSetDescriptor;
import java.beans.IntrospectionException;
import java.beans.Introspector;
import java.beans.PropertyDescriptor;
import java.io.File;
import java.io.IOException;
import java.io.ObjectOutputStream;
import java.io.OutputStream;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;

/**
 * JavaBeans in the designer: loaded through the class path or from a directory below userlib,
 * described to the workbench, given property values and serialised.
 */
final class Beans {
    // The temporary names the bean states are written under: unknown beforehand.
    private static final SecureRandom FRESH = new SecureRandom();
    private static final Set<Class<?>> SIMPLE_TYPES = Set.of(String.class, int.class, boolean.class, long.class,
        double.class, float.class, short.class, byte.class, char.class, Color.class, Font.class);

    private Beans() {
    }

    /**
     * A new instance of the class. dir is used only when it lies below userlib; otherwise the
     * class comes from the class path. Throws when the class cannot be made.
     */
    static Object instantiate(String className, String dir, Path userlib) throws Exception {
        ClassLoader loader = Beans.class.getClassLoader();
        if (!dir.isEmpty() && userlib != null) {
            Path directory = new File(dir).toPath().toRealPath();
            Path root = userlib.toRealPath();
            if (directory.startsWith(root))
                loader = new URLClassLoader(new URL[] {directory.toUri().toURL()}, loader);
        }
        return java.beans.Beans.instantiate(loader, className);
    }

    /** Everything the workbench learns of a placed bean: callbacks 5 to 8, then 4. */
    static List<String[]> describe(String form, DesignObject object) {
        List<String[]> callbacks = new ArrayList<>();
        String prefix = form + " Bean " + object.name + " ";
        property(callbacks, prefix, "java.lang.String", "name", object.name);
        property(callbacks, prefix, "int", "Left", Integer.toString(object.bounds.x));
        property(callbacks, prefix, "int", "Top", Integer.toString(object.bounds.y));
        property(callbacks, prefix, "int", "Width", Integer.toString(object.bounds.width));
        property(callbacks, prefix, "int", "Height", Integer.toString(object.bounds.height));
        property(callbacks, prefix, "java.lang.String", "BeanName", object.beanClass);
        property(callbacks, prefix, "java.lang.String", "BeanDir", object.beanDir);
        try {
            Class<?> type = object.bean.getClass();
            for (PropertyDescriptor descriptor : Introspector.getBeanInfo(type, platformSuperclass(type)).getPropertyDescriptors()) {
                if (!editable(descriptor) || descriptor.getName().equalsIgnoreCase("name"))
                    continue;
                Object value = descriptor.getReadMethod().invoke(object.bean);
                property(callbacks, prefix, descriptor.getPropertyType().getName(), descriptor.getName(), text(value));
            }
            if (object.bean instanceof Component) {
                Component component = (Component) object.bean;
                property(callbacks, prefix, "java.awt.Color", "foreground", text(component.getForeground()));
                property(callbacks, prefix, "java.awt.Color", "background", text(component.getBackground()));
                property(callbacks, prefix, "java.awt.Font", "font", text(component.getFont()));
            }
            Set<String> methods = new LinkedHashSet<>();
            for (Method method : type.getMethods())
                if (!method.getDeclaringClass().getName().startsWith("java") && Modifier.isPublic(method.getModifiers()))
                    methods.add(method.getName());
            for (String method : methods)
                callbacks.add(new String[] {"6", prefix + method});
            BeanInfo full = Introspector.getBeanInfo(type);
            for (EventSetDescriptor events : full.getEventSetDescriptors()) {
                String kind = listenerKind(events);
                if (kind == null)
                    continue;
                callbacks.add(new String[] {"7", prefix + kind});
                for (Method method : events.getListenerMethods())
                    callbacks.add(new String[] {"8", method.getName()});
            }
        } catch (ReflectiveOperationException | IntrospectionException | RuntimeException e) {
            System.err.println("VisualForm: cannot describe the bean " + object.beanClass + ": " + e);
        }
        callbacks.add(new String[] {"4", form + " " + object.name + " " + object.bounds.x + " " + object.bounds.y + " "
                                         + object.bounds.width + " " + object.bounds.height});
        return callbacks;
    }

    /** Sets a bean property from its stored text; false when the bean has no such property. */
    static boolean setProperty(Object bean, String property, String value) {
        try {
            for (PropertyDescriptor descriptor : Introspector.getBeanInfo(bean.getClass()).getPropertyDescriptors()) {
                if (!descriptor.getName().equalsIgnoreCase(property) || descriptor.getWriteMethod() == null)
                    continue;
                Object converted = convert(descriptor.getPropertyType(), value);
                if (converted == null)
                    return false;
                descriptor.getWriteMethod().invoke(bean, converted);
                return true;
            }
        } catch (ReflectiveOperationException | IntrospectionException | RuntimeException e) {
            System.err.println("VisualForm: cannot set " + property + ": " + e);
        }
        return false;
    }

    /**
     * Writes the bean's state to the file, whole or not at all: into a fresh name beside it, made
     * new (O_EXCL, so a link standing there is never followed), then renamed over the file, which
     * replaces a link of that name rather than writing through it.
     */
    static void serialize(Object bean, Path file) throws IOException {
        Path temporary = file.resolveSibling(file.getFileName() + "." + Long.toUnsignedString(FRESH.nextLong(), 36) + ".part");
        try (OutputStream out = Files.newOutputStream(temporary, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE,
                                                      LinkOption.NOFOLLOW_LINKS);
             ObjectOutputStream objects = new ObjectOutputStream(out)) {
            objects.writeObject(bean);
        } catch (IOException | RuntimeException e) {
            if (!(e instanceof FileAlreadyExistsException))
                Files.deleteIfExists(temporary);
            throw e;
        }
        Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    }

    private static void property(List<String[]> callbacks, String prefix, String type, String property, String value) {
        callbacks.add(new String[] {"5", Tokens.withValue(prefix + type + " " + property + " ", value)});
    }

    /** The bean's properties are those of its own classes, up to the first class of the platform. */
    private static Class<?> platformSuperclass(Class<?> type) {
        Class<?> stop = type.getSuperclass();
        while (stop != null && !stop.getName().startsWith("java.") && !stop.getName().startsWith("javax."))
            stop = stop.getSuperclass();
        return stop;
    }

    /**
     * The listener kind of an event set as the catalogue names kinds: its listener interface
     * java.awt.event.<kind>Listener without the package and "Listener" ("Action" for
     * ActionListener, whatever name a BeanInfo gives the set). The workbench's listener class
     * implements that interface, registers through add<kind>Listener and takes
     * java.awt.event.<kind>Event (MouseEvent for MouseMotion) in every method; null for a set it
     * could not write so (PropertyChange of java.beans, HierarchyBounds, a bean's own listeners).
     */
    static String listenerKind(EventSetDescriptor events) {
        Class<?> listener = events.getListenerType();
        String name = listener.getName();
        String prefix = "java.awt.event.";
        if (!Modifier.isPublic(listener.getModifiers()) || !name.startsWith(prefix) || !name.endsWith("Listener"))
            return null;
        String kind = name.substring(prefix.length(), name.length() - "Listener".length());
        Method add = events.getAddListenerMethod();
        if (kind.isEmpty() || kind.contains(".") || add == null || !add.getName().equals("add" + kind + "Listener"))
            return null;
        String event = prefix + (kind.equals("MouseMotion") ? "Mouse" : kind) + "Event";
        for (Method method : events.getListenerMethods()) {
            Class<?>[] parameters = method.getParameterTypes();
            if (parameters.length != 1 || !parameters[0].getName().equals(event))
                return null;
        }
        return kind;
    }

    private static boolean editable(PropertyDescriptor descriptor) {
        return descriptor.getReadMethod() != null && descriptor.getWriteMethod() != null
            && SIMPLE_TYPES.contains(descriptor.getPropertyType());
    }

    private static String text(Object value) {
        if (value instanceof Color)
            return Values.fromColor((Color) value);
        if (value instanceof Font)
            return Values.fromFont((Font) value);
        return value == null ? "" : value.toString();
    }

    private static Object convert(Class<?> type, String value) {
        try {
            if (type == String.class) return value;
            if (type == int.class) return Integer.valueOf(value.trim());
            if (type == boolean.class) return Boolean.valueOf(Values.isTrue(value));
            if (type == long.class) return Long.valueOf(value.trim());
            if (type == double.class) return Double.valueOf(value.trim());
            if (type == float.class) return Float.valueOf(value.trim());
            if (type == short.class) return Short.valueOf(value.trim());
            if (type == byte.class) return Byte.valueOf(value.trim());
            if (type == char.class) return value.isEmpty() ? null : Character.valueOf(value.charAt(0));
            if (type == Color.class) return Values.toColor(value);
            if (type == Font.class) return Values.toFont(value);
        } catch (NumberFormatException e) {
            return null;
        }
        return null;
    }

}
