package meridole.appletviewer;

import java.util.LinkedHashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The first APPLET tag of a page and the PARAM tags inside it. Tag and attribute names are read
 * without case; values may be quoted with either quote or stand bare, with blanks around the
 * equals sign ("code= Hello.class"); character references in values are decoded.
 */
final class AppletTag {
    private final Map<String, String> attributes;
    private final Map<String, String> parameters = new LinkedHashMap<>();

    private AppletTag(Map<String, String> attributes) {
        this.attributes = attributes;
    }

    /** The first APPLET tag of the page, or null when it has none. */
    static AppletTag find(String html) {
        AppletTag tag = null;
        int at = 0;
        while ((at = html.indexOf('<', at)) >= 0) {
            if (html.startsWith("<!--", at)) {
                final int end = html.indexOf("-->", at + 4);
                if (end < 0)
                    break;
                at = end + 3;
                continue;
            }
            int p = at + 1;
            final boolean closing = p < html.length() && html.charAt(p) == '/';
            if (closing)
                p++;
            final int nameStart = p;
            while (p < html.length() && Character.isLetterOrDigit(html.charAt(p)))
                p++;
            final String name = html.substring(nameStart, p).toLowerCase(Locale.ROOT);
            final Map<String, String> attributes = new LinkedHashMap<>();
            at = readAttributes(html, p, attributes);
            if (tag == null) {
                if (!closing && name.equals("applet"))
                    tag = new AppletTag(attributes);
            } else if (name.equals("applet")) {
                break;
            } else if (!closing && name.equals("param") && attributes.containsKey("name")) {
                tag.parameters.putIfAbsent(attributes.get("name").toLowerCase(Locale.ROOT),
                                           attributes.getOrDefault("value", ""));
            }
        }
        return tag;
    }

    /** An attribute of the tag (name without case), or null. */
    String attribute(String name) {
        return attributes.get(name.toLowerCase(Locale.ROOT));
    }

    /** A PARAM value, else an attribute of the tag, by name without case; null when neither. */
    String parameter(String name) {
        final String key = name.toLowerCase(Locale.ROOT);
        final String value = parameters.get(key);
        return value != null ? value : attributes.get(key);
    }

    /** The applet's class name from "code": ".class" dropped in any case, '/' read as '.'. */
    String className() {
        String code = attribute("code");
        if (code == null)
            return "";
        code = code.trim();
        if (code.toLowerCase(Locale.ROOT).endsWith(".class"))
            code = code.substring(0, code.length() - ".class".length());
        return code.replace('/', '.');
    }

    /** A size attribute in pixels, or the fallback when it is missing or no whole number. */
    int size(String name, int fallback) {
        final String value = attribute(name);
        try {
            final int pixels = value == null ? fallback : Integer.parseInt(value.trim());
            return pixels > 0 ? pixels : fallback;
        } catch (NumberFormatException notWhole) {
            return fallback;
        }
    }

    // Reads name=value pairs up to the tag's end; the position after its '>'.
    private static int readAttributes(String html, int p, Map<String, String> into) {
        final int length = html.length();
        while (p < length) {
            final char c = html.charAt(p);
            if (c == '>')
                return p + 1;
            if (Character.isWhitespace(c) || c == '/') {
                p++;
                continue;
            }
            final int nameStart = p;
            while (p < length && !Character.isWhitespace(html.charAt(p)) && "=>/\"'".indexOf(html.charAt(p)) < 0)
                p++;
            if (p == nameStart) {
                p++; // a stray quote or equals sign
                continue;
            }
            final String name = html.substring(nameStart, p).toLowerCase(Locale.ROOT);
            int q = skipBlanks(html, p);
            String value = "";
            if (q < length && html.charAt(q) == '=') {
                q = skipBlanks(html, q + 1);
                if (q < length && (html.charAt(q) == '"' || html.charAt(q) == '\'')) {
                    final char quote = html.charAt(q);
                    final int end = html.indexOf(quote, q + 1);
                    final int stop = end < 0 ? length : end;
                    value = html.substring(q + 1, stop);
                    p = Math.min(length, stop + 1);
                } else {
                    final int valueStart = q;
                    while (q < length && !Character.isWhitespace(html.charAt(q)) && html.charAt(q) != '>')
                        q++;
                    value = html.substring(valueStart, q);
                    p = q;
                }
            }
            into.putIfAbsent(name, decodeReferences(value));
        }
        return length;
    }

    private static int skipBlanks(String html, int p) {
        while (p < html.length() && Character.isWhitespace(html.charAt(p)))
            p++;
        return p;
    }

    private static String decodeReferences(String value) {
        if (value.indexOf('&') < 0)
            return value;
        final StringBuilder out = new StringBuilder(value.length());
        int p = 0;
        while (p < value.length()) {
            final char c = value.charAt(p);
            final int end = c == '&' ? value.indexOf(';', p) : -1;
            final String decoded = end > p ? reference(value.substring(p + 1, end)) : null;
            if (decoded == null) {
                out.append(c);
                p++;
            } else {
                out.append(decoded);
                p = end + 1;
            }
        }
        return out.toString();
    }

    private static String reference(String name) {
        switch (name.toLowerCase(Locale.ROOT)) {
        case "amp": return "&";
        case "lt": return "<";
        case "gt": return ">";
        case "quot": return "\"";
        case "apos": return "'";
        default: break;
        }
        try {
            if (name.startsWith("#x") || name.startsWith("#X"))
                return new String(Character.toChars(Integer.parseInt(name.substring(2), 16)));
            if (name.startsWith("#"))
                return new String(Character.toChars(Integer.parseInt(name.substring(1))));
        } catch (IllegalArgumentException notANumber) {
            return null;
        }
        return null;
    }
}
