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
        String inside = font.group(1).trim();
        if (inside.startsWith("\""))
            return withLiteralName(inside);
        String[] parts = inside.split(",");
        int first = parts.length > 3 ? parts.length - 3 : 0;
        if (parts.length - first != 3)
            return null;
        return font(withoutKey(parts[first]).replace("\"", ""), withoutKey(parts[first + 1]), withoutKey(parts[first + 2]));
    }

    /** A name that is a string literal may hold commas: it is read as the literal it is. */
    private static Font withLiteralName(String inside) {
        StringBuilder name = new StringBuilder();
        int end = readLiteral(inside, name);
        if (end < 0)
            return null;
        String rest = inside.substring(end).trim();
        String[] parts = rest.startsWith(",") ? rest.substring(1).split(",") : new String[0];
        if (parts.length != 2)
            return null;
        return font(name.toString(), withoutKey(parts[0]), withoutKey(parts[1]));
    }

    private static Font font(String name, String styleText, String sizeText) {
        String style = styleText.toUpperCase(Locale.ROOT);
        int styleBits = (style.contains("BOLD") ? Font.BOLD : 0) | (style.contains("ITALIC") ? Font.ITALIC : 0);
        return new Font(name, styleBits, toInt(sizeText, 12));
    }

    /**
     * Reads the string literal at the start of text into content, its escapes read as javac reads
     * them; the index after its closing quote, or -1 when it does not close.
     */
    private static int readLiteral(String text, StringBuilder content) {
        int i = 1;
        while (i < text.length()) {
            char c = text.charAt(i++);
            if (c == '"')
                return i;
            if (c != '\\' || i == text.length()) {
                content.append(c);
                continue;
            }
            char e = text.charAt(i++);
            int simple = "btnfrs\"'\\".indexOf(e);
            if (simple >= 0) {
                content.append("\b\t\n\f\r \"'\\".charAt(simple));
            } else if (e == 'u') {
                while (i < text.length() && text.charAt(i) == 'u')
                    i++;
                try {
                    content.append((char) Integer.parseInt(text.substring(i, i + 4), 16));
                } catch (RuntimeException broken) {
                    return -1;
                }
                i += 4;
            } else if (e >= '0' && e <= '7') {
                int value = e - '0';
                int most = e <= '3' ? 3 : 2;
                for (int n = 1; n < most && i < text.length() && text.charAt(i) >= '0' && text.charAt(i) <= '7'; n++)
                    value = value * 8 + (text.charAt(i++) - '0');
                content.append((char) value);
            } else {
                content.append(e);
            }
        }
        return -1;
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
