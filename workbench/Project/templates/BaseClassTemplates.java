import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Makes the new-file templates DATA/<entry>.pre from the table of base classes, by looking at
 * each class in the running kit: a class that lacks an accessible constructor without arguments
 * gets one that passes on to a constructor of its own, an abstract class gets a stub of every
 * method left abstract. Every type is written with its full name, so a template needs no import
 * and compiles whatever import lines the project has. "\Name\" stands for the new class's name,
 * at most once in a line.
 *
 * Usage: BaseClassTemplates <table> <output directory>
 */
public class BaseClassTemplates {
    private static final String NAME = "\\Name\\";
    private static final Set<String> KEYWORDS = Set.of("abstract", "assert", "boolean", "break", "byte", "case",
            "catch", "char", "class", "const", "continue", "default", "do", "double", "else", "enum", "extends",
            "final", "finally", "float", "for", "goto", "if", "implements", "import", "instanceof", "int",
            "interface", "long", "native", "new", "package", "private", "protected", "public", "return", "short",
            "static", "strictfp", "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try",
            "void", "volatile", "while", "var", "record", "yield");

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: BaseClassTemplates <table> <output directory>");
            System.exit(2);
        }
        Path output = Path.of(args[1]);
        Files.createDirectories(output);
        List<String> failures = new ArrayList<>();
        for (String raw : Files.readAllLines(Path.of(args[0]), StandardCharsets.UTF_8)) {
            String line = raw.strip();
            if (line.isEmpty() || line.startsWith("#"))
                continue;
            String[] fields = line.split("\\s+");
            String entry = fields[0];
            String base = fields.length > 1 ? fields[1] : "";
            // No class in the kit, or a form template that the visual designer ships.
            if (base.equals("absent") || base.equals("designer"))
                continue;
            try {
                List<String> text = base.equals("plain") ? List.of("public class " + NAME, "{", "}")
                        : subclassOf(Class.forName(base, false, BaseClassTemplates.class.getClassLoader()),
                                fields.length > 2 ? fields[2] : null);
                writeIfChanged(output.resolve(entry + ".pre"), text);
            } catch (ReflectiveOperationException | IllegalArgumentException failure) {
                failures.add(entry + ": " + failure);
            }
        }
        if (!failures.isEmpty()) {
            failures.forEach(System.err::println);
            System.exit(1);
        }
    }

    private static List<String> subclassOf(Class<?> base, String preferredConstructor) {
        int modifiers = base.getModifiers();
        if (!Modifier.isPublic(modifiers) || Modifier.isFinal(modifiers) || base.isInterface())
            throw new IllegalArgumentException(base.getName() + " cannot be extended");
        List<String> lines = new ArrayList<>();
        lines.add("public class " + NAME + " extends " + typeName(base));
        lines.add("{");
        Constructor<?> constructor = constructorToPassOn(base, preferredConstructor);
        if (constructor != null) {
            List<String> parameters = parameterNames(constructor.getParameterTypes());
            lines.add("   public " + NAME + "(" + parameterList(constructor.getParameterTypes(), parameters) + ")"
                    + throwsClause(constructor));
            lines.add("   {");
            lines.add("      super(" + String.join(", ", parameters) + ");");
            lines.add("   }");
        }
        for (Method method : methodsLeftAbstract(base)) {
            if (lines.size() > 2)
                lines.add("");
            Class<?>[] types = method.getParameterTypes();
            String visibility = Modifier.isPublic(method.getModifiers()) ? "public" : "protected";
            lines.add("   " + visibility + " " + typeName(method.getReturnType()) + " " + method.getName() + "("
                    + parameterList(types, parameterNames(types)) + ")" + throwsClause(method));
            lines.add("   {");
            String result = defaultValue(method.getReturnType());
            if (result != null)
                lines.add("      return " + result + ";");
            lines.add("   }");
        }
        lines.add("}");
        return lines;
    }

    private static boolean accessible(Executable executable) {
        int modifiers = executable.getModifiers();
        return Modifier.isPublic(modifiers) || Modifier.isProtected(modifiers);
    }

    // Null when the implicit constructor does: the base class has an accessible constructor
    // without arguments that throws no checked exception.
    private static Constructor<?> constructorToPassOn(Class<?> base, String preferred) {
        List<Constructor<?>> candidates = new ArrayList<>();
        for (Constructor<?> constructor : base.getDeclaredConstructors())
            if (accessible(constructor) && !constructor.isSynthetic())
                candidates.add(constructor);
        for (Constructor<?> constructor : candidates)
            if (constructor.getParameterCount() == 0)
                return throwsChecked(constructor) ? constructor : null;
        if (candidates.isEmpty())
            throw new IllegalArgumentException(base.getName() + " has no accessible constructor");
        if (preferred != null) {
            for (Constructor<?> constructor : candidates)
                if (signatureOf(constructor.getParameterTypes()).equals(preferred))
                    return constructor;
            throw new IllegalArgumentException(base.getName() + " has no constructor (" + preferred + ")");
        }
        candidates.sort(Comparator.<Constructor<?>>comparingInt(Constructor::getParameterCount)
                .thenComparing(constructor -> signatureOf(constructor.getParameterTypes())));
        return candidates.get(0);
    }

    // The methods a concrete subclass must implement: the most specific declaration of every
    // signature, of the class chain first and then of its interfaces, where that one is abstract.
    private static List<Method> methodsLeftAbstract(Class<?> base) {
        Map<String, Method> bySignature = new LinkedHashMap<>();
        Set<Class<?>> interfaces = new LinkedHashSet<>();
        for (Class<?> type = base; type != null; type = type.getSuperclass()) {
            for (Method method : sorted(type.getDeclaredMethods()))
                if (!Modifier.isStatic(method.getModifiers()) && !Modifier.isPrivate(method.getModifiers())
                        && (!method.isSynthetic() || method.isBridge()))
                    bySignature.putIfAbsent(signatureKey(method), method);
            collectInterfaces(type, interfaces);
        }
        // Default methods implement what another interface leaves abstract.
        for (boolean defaults : new boolean[] {true, false})
            for (Class<?> type : interfaces)
                for (Method method : sorted(type.getDeclaredMethods()))
                    if (!Modifier.isStatic(method.getModifiers()) && method.isDefault() == defaults
                            && !method.isSynthetic())
                        bySignature.putIfAbsent(signatureKey(method), method);
        List<Method> result = new ArrayList<>();
        for (Method method : bySignature.values()) {
            if (!Modifier.isAbstract(method.getModifiers()))
                continue;
            if (!accessible(method) && !method.getDeclaringClass().isInterface())
                throw new IllegalArgumentException(base.getName() + " leaves " + method + " to its own package");
            result.add(method);
        }
        return result;
    }

    private static void collectInterfaces(Class<?> type, Set<Class<?>> into) {
        for (Class<?> implemented : type.getInterfaces())
            if (into.add(implemented))
                collectInterfaces(implemented, into);
    }

    private static Method[] sorted(Method[] methods) {
        Method[] copy = methods.clone();
        Arrays.sort(copy, Comparator.comparing(Method::getName)
                .thenComparing(method -> signatureOf(method.getParameterTypes())));
        return copy;
    }

    private static String signatureKey(Method method) {
        return method.getName() + "(" + signatureOf(method.getParameterTypes()) + ")";
    }

    // The parameter types as the kit names them; for comparing and sorting only.
    private static String signatureOf(Class<?>[] types) {
        List<String> names = new ArrayList<>();
        for (Class<?> type : types)
            names.add(type.getTypeName());
        return String.join(",", names);
    }

    // The full name as source text; a type the subclass could not name stops the build.
    private static String typeName(Class<?> type) {
        Class<?> element = type;
        while (element.isArray())
            element = element.getComponentType();
        if (!element.isPrimitive()) {
            for (Class<?> outer = element; outer != null; outer = outer.getDeclaringClass())
                if (!Modifier.isPublic(outer.getModifiers()))
                    throw new IllegalArgumentException(element.getName() + " is not public");
            if (!element.getModule().isExported(element.getPackageName()))
                throw new IllegalArgumentException(element.getName() + " is not exported");
        }
        return type.getCanonicalName();
    }

    private static List<String> parameterNames(Class<?>[] types) {
        // A name that several parameters would share is numbered: value1, value2.
        Map<String, Integer> total = new HashMap<>();
        for (Class<?> type : types)
            total.merge(nameFor(type), 1, Integer::sum);
        Map<String, Integer> used = new HashMap<>();
        List<String> names = new ArrayList<>();
        for (Class<?> type : types) {
            String name = nameFor(type);
            names.add(total.get(name) > 1 ? name + used.merge(name, 1, Integer::sum) : name);
        }
        return names;
    }

    private static String nameFor(Class<?> type) {
        if (type.isArray())
            return nameFor(type.getComponentType()) + "s";
        if (type.isPrimitive())
            return type == boolean.class ? "flag" : "value";
        // URL -> url, URLConnection -> urlConnection, ImageObserver -> imageObserver.
        String simple = type.getSimpleName();
        int upper = 0;
        while (upper < simple.length() && Character.isUpperCase(simple.charAt(upper)))
            ++upper;
        int lowered = upper == simple.length() ? upper : Math.max(1, upper - 1);
        String name = simple.substring(0, lowered).toLowerCase() + simple.substring(lowered);
        return KEYWORDS.contains(name) ? name + "Value" : name;
    }

    private static String parameterList(Class<?>[] types, List<String> names) {
        List<String> parameters = new ArrayList<>();
        for (int i = 0; i < types.length; ++i)
            parameters.add(typeName(types[i]) + " " + names.get(i));
        return String.join(", ", parameters);
    }

    private static boolean throwsChecked(Executable executable) {
        for (Class<?> type : executable.getExceptionTypes())
            if (!RuntimeException.class.isAssignableFrom(type) && !Error.class.isAssignableFrom(type))
                return true;
        return false;
    }

    private static String throwsClause(Executable executable) {
        Class<?>[] thrown = executable.getExceptionTypes();
        if (thrown.length == 0)
            return "";
        List<String> names = new ArrayList<>();
        for (Class<?> type : thrown)
            names.add(typeName(type));
        return " throws " + String.join(", ", names);
    }

    private static String defaultValue(Class<?> type) {
        if (type == void.class)
            return null;
        if (type == boolean.class)
            return "false";
        return type.isPrimitive() ? "0" : "null";
    }

    private static void writeIfChanged(Path file, List<String> lines) throws java.io.IOException {
        byte[] text = (String.join("\n", lines) + "\n").getBytes(StandardCharsets.US_ASCII);
        if (Files.exists(file) && Arrays.equals(Files.readAllBytes(file), text))
            return;
        Files.write(file, text);
    }
}
