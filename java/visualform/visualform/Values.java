package visualform;

import java.awt.Color;
import java.awt.Font;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** Property values as the workbench stores them, read into AWT values and written back. */
public final class Values {
    private static final Pattern RGB = Pattern.compile("java\\.awt\\.Color\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)");
    private static final Pattern FONT = Pattern.compile("java\\.awt\\.Font\\s*\\((.*)\\)");

    private Values() {
    }

    public static boolean isTrue(String value) {
        return "true".equalsIgnoreCase(value == null ? "" : value.trim());
    }

    /** The number, or fallback when the text is none. */
    public static int toInt(String value, int fallback) {
        try {
            return Integer.parseInt(value.trim());
        } catch (RuntimeException e) {
            return fallback;
        }
    }

    /** "java.awt.Color(r,g,b)" or a colour name of java.awt.Color; null for anything else. */
    public static Color toColor(String value) {
        if (value == null)
            return null;
        Matcher rgb = RGB.matcher(value.trim());
        if (rgb.find())
            return new Color(clamp(rgb.group(1)), clamp(rgb.group(2)), clamp(rgb.group(3)));
        try {
            Object named = Color.class.getField(value.trim()).get(null);
            return named instanceof Color ? (Color) named : null;
        } catch (ReflectiveOperationException | RuntimeException e) {
            return null;
        }
    }

    public static String fromColor(Color color) {
        return "java.awt.Color(" + color.getRed() + "," + color.getGreen() + "," + color.getBlue() + ")";
    }

    /**
     * "java.awt.Font(name,style,size)" (the name may be quoted, the style a sum of Font.BOLD,
     * Font.ITALIC and Font.PLAIN) or the long form "java.awt.Font(family=..,name=..,style=..,size=..)";
     * null for anything else.
     */
    public static Font toFont(String value) {
        if (value == null)
            return null;
        Matcher font = FONT.matcher(value.trim());
        if (!font.find())
            return null;
        String[] parts = font.group(1).split(",");
        int first = parts.length > 3 ? parts.length - 3 : 0;
        if (parts.length - first != 3)
            return null;
        String name = withoutKey(parts[first]).replace("\"", "");
        String style = withoutKey(parts[first + 1]).toUpperCase(Locale.ROOT);
        int size = toInt(withoutKey(parts[first + 2]), 12);
        int styleBits = (style.contains("BOLD") ? Font.BOLD : 0) | (style.contains("ITALIC") ? Font.ITALIC : 0);
        return new Font(name, styleBits, size);
    }

    public static String fromFont(Font font) {
        String style = font.isBold() && font.isItalic() ? "Font.BOLD+Font.ITALIC"
            : font.isBold() ? "Font.BOLD" : font.isItalic() ? "Font.ITALIC" : "Font.PLAIN";
        return "java.awt.Font(\"" + font.getName() + "\"," + style + "," + font.getSize() + ")";
    }

    private static String withoutKey(String part) {
        int eq = part.indexOf('=');
        return (eq >= 0 ? part.substring(eq + 1) : part).trim();
    }

    private static int clamp(String number) {
        return Math.max(0, Math.min(255, toInt(number, 0)));
    }
}
