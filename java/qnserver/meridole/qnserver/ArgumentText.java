package meridole.qnserver;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The interpreter arguments as the workbench hands them over: the Java launcher's argument-file
 * syntax (blanks separate arguments; double or single quotes group, with backslash escapes
 * inside them). An unquoted argument "@file" stands for the arguments in that file, which is how
 * a text too long for the link's field travels.
 */
public final class ArgumentText {
    private ArgumentText() {}

    /** The arguments of the text, argument files read in. */
    public static List<String> arguments(String text) throws IOException {
        List<String> result = new ArrayList<>();
        for (Token token : tokens(text)) {
            if (token.fileReference())
                result.addAll(argumentsInFile(Path.of(token.value().substring(1))));
            else
                result.add(token.value());
        }
        return result;
    }

    /** The arguments of an argument file (no further files inside). */
    public static List<String> argumentsInFile(Path file) throws IOException {
        List<String> result = new ArrayList<>();
        for (Token token : tokens(Files.readString(file, StandardCharsets.UTF_8)))
            result.add(token.value());
        return result;
    }

    /** One argument in the syntax, quoted when it holds anything but plain characters. */
    public static String quote(String argument) {
        if (!argument.isEmpty() && argument.chars().allMatch(ArgumentText::plain))
            return argument;
        StringBuilder quoted = new StringBuilder("\"");
        for (char c : argument.toCharArray()) {
            if (c == '\\' || c == '"')
                quoted.append('\\');
            quoted.append(c);
        }
        return quoted.append('"').toString();
    }

    private static boolean plain(int c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || "_-.,/:=+".indexOf(c) >= 0;
    }

    private record Token(String value, boolean fileReference) {}

    private static List<Token> tokens(String text) {
        List<Token> tokens = new ArrayList<>();
        StringBuilder current = null;
        boolean fileReference = false;
        char quote = 0;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                } else if (c == '\\' && i + 1 < text.length()) {
                    char next = text.charAt(++i);
                    current.append(switch (next) {
                        case 'n' -> '\n';
                        case 't' -> '\t';
                        case 'r' -> '\r';
                        case 'f' -> '\f';
                        default -> next;
                    });
                } else {
                    current.append(c);
                }
                continue;
            }
            if (Character.isWhitespace(c)) {
                if (current != null)
                    tokens.add(new Token(current.toString(), fileReference));
                current = null;
                continue;
            }
            if (current == null) {
                current = new StringBuilder();
                fileReference = c == '@';
            }
            if (c == '"' || c == '\'')
                quote = c;
            else
                current.append(c);
        }
        if (current != null)
            tokens.add(new Token(current.toString(), fileReference));
        return tokens;
    }
}
