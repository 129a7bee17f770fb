package meridole.qnserver;

import com.sun.jdi.ArrayReference;
import com.sun.jdi.CharValue;
import com.sun.jdi.ClassObjectReference;
import com.sun.jdi.Field;
import com.sun.jdi.ObjectReference;
import com.sun.jdi.PrimitiveValue;
import com.sun.jdi.ReferenceType;
import com.sun.jdi.StringReference;
import com.sun.jdi.Value;

import java.util.List;
import java.util.Set;

/** Values of the debugged program as the watch tree shows them, read without running its code. */
public final class ValueText {
    private ValueText() {}

    private static final int ArrayElementsShown = 10;
    private static final Set<String> Boxes = Set.of("java.lang.Integer", "java.lang.Long", "java.lang.Short",
            "java.lang.Byte", "java.lang.Character", "java.lang.Boolean", "java.lang.Float", "java.lang.Double");

    /** "name = value". */
    public static String named(String name, Value value) {
        return Outbox.fit(name + " = " + of(value));
    }

    public static String of(Value value) {
        if (value == null)
            return "null";
        if (value instanceof CharValue c)
            return "'" + c.value() + "'";
        if (value instanceof PrimitiveValue)
            return value.toString();
        if (value instanceof StringReference s)
            return "\"" + s.value() + "\"";
        if (value instanceof ArrayReference array)
            return arrayText(array);
        if (value instanceof ClassObjectReference c)
            return "class " + c.reflectedType().name();
        ObjectReference object = (ObjectReference) value;
        ReferenceType type = object.referenceType();
        if (Boxes.contains(type.name())) {
            Field field = type.fieldByName("value");
            if (field != null)
                return type.name().substring("java.lang.".length()) + " " + of(object.getValue(field));
        }
        return "instance of " + type.name() + "(id=" + object.uniqueID() + ")";
    }

    private static String arrayText(ArrayReference array) {
        String type = array.referenceType().name();
        int length = array.length();
        // "int[]" of length 3 reads "int[3]".
        String shape = type.replaceFirst("\\[\\]", "[" + length + "]");
        int shown = Math.min(length, ArrayElementsShown);
        List<Value> values = shown == 0 ? List.of() : array.getValues(0, shown);
        StringBuilder text = new StringBuilder(shape).append(" {");
        for (int i = 0; i < values.size(); i++) {
            if (i > 0)
                text.append(", ");
            Value element = values.get(i);
            text.append(element instanceof ArrayReference || (element instanceof ObjectReference && !(element instanceof StringReference))
                    ? "instance of " + ((ObjectReference) element).referenceType().name() : of(element));
        }
        if (length > shown)
            text.append(", ...");
        return text.append("}").toString();
    }
}
