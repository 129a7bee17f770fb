package visualform;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Texts of the design link. Tokens are separated by blanks; a value that may hold a blank
 * travels percent-encoded ("%", blank, tab, CR and LF), so no token ever holds one.
 */
public final class Tokens {
    /** The longest callback text the link carries, in UTF-8 bytes. */
    public static final int MAX_TEXT_BYTES = 254;

    private Tokens() {
    }

    /** The words of a text: runs of blanks and tabs separate, leading ones make nothing. */
    public static List<String> split(String text) {
        List<String> words = new ArrayList<>();
        for (String word : text.trim().split("[ \t]+"))
            if (!word.isEmpty())
                words.add(decode(word));
        return words;
    }

    public static String encode(String value) {
        StringBuilder out = new StringBuilder(value.length());
        for (char c : value.toCharArray()) {
            switch (c) {
            case '%': out.append("%25"); break;
            case ' ': out.append("%20"); break;
            case '\t': out.append("%09"); break;
            case '\r': out.append("%0D"); break;
            case '\n': out.append("%0A"); break;
            default: out.append(c);
            }
        }
        return out.toString();
    }

    public static String decode(String token) {
        if (token.indexOf('%') < 0)
            return token;
        StringBuilder out = new StringBuilder(token.length());
        for (int i = 0; i < token.length(); i++) {
            char c = token.charAt(i);
            if (c == '%' && i + 2 < token.length() && isHex(token.charAt(i + 1)) && isHex(token.charAt(i + 2))) {
                out.append((char) Integer.parseInt(token.substring(i + 1, i + 3), 16));
                i += 2;
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    /** prefix + the encoded value, the value cut so that the whole fits the link's text field. */
    public static String withValue(String prefix, String value) {
        int room = MAX_TEXT_BYTES - utf8Length(prefix);
        StringBuilder text = new StringBuilder(prefix);
        for (int i = 0; i < value.length();) {
            int codePoint = value.codePointAt(i);
            String piece = encode(new String(Character.toChars(codePoint)));
            room -= utf8Length(piece);
            if (room < 0)
                break;
            text.append(piece);
            i += Character.charCount(codePoint);
        }
        return text.toString();
    }

    private static int utf8Length(String text) {
        return text.getBytes(StandardCharsets.UTF_8).length;
    }

    private static boolean isHex(char c) {
        return Character.digit(c, 16) >= 0;
    }
}
