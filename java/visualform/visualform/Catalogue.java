package visualform;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.TreeMap;

/**
 * The defaults of the object catalogue (DATA/OBJECTS.vis): the section [<class>] of every
 * component class, its default size and texts. Section and key names compare without case.
 */
public final class Catalogue {
    private final Map<String, Map<String, String>> sections = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);

    public static Catalogue empty() {
        return new Catalogue();
    }

    public static Catalogue read(Path file) throws IOException {
        Catalogue catalogue = new Catalogue();
        Map<String, String> section = null;
        for (String raw : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            String line = raw.trim();
            if (line.startsWith("[") && line.indexOf(']') > 0) {
                section = catalogue.sections.computeIfAbsent(line.substring(1, line.indexOf(']')).trim(),
                                                              name -> new TreeMap<>(String.CASE_INSENSITIVE_ORDER));
                continue;
            }
            int eq = line.indexOf('=');
            if (section != null && eq > 0 && !line.startsWith(";"))
                section.putIfAbsent(line.substring(0, eq).trim(), line.substring(eq + 1).trim());
        }
        return catalogue;
    }

    /** The class's defaults (an unknown class has none). */
    public Map<String, String> defaults(String cls) {
        Map<String, String> section = sections.get(cls);
        return section == null ? Collections.emptyMap() : new LinkedHashMap<>(section);
    }
}
