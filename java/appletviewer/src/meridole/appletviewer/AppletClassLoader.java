package meridole.appletviewer;

import java.io.IOException;
import java.net.URISyntaxException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;

/**
 * Loads an applet's classes from its code base and archives, after the class path. A class file
 * in a local code base whose ".class" is written in other letters ("Hello.CLASS", as a page for a
 * class file of that name names it) is found too.
 */
final class AppletClassLoader extends URLClassLoader {
    private final URL codeBase;

    AppletClassLoader(URL codeBase, URL[] archives, ClassLoader parent) {
        super(withCodeBase(codeBase, archives), parent);
        this.codeBase = codeBase;
    }

    private static URL[] withCodeBase(URL codeBase, URL[] archives) {
        final URL[] urls = new URL[archives.length + 1];
        urls[0] = codeBase;
        System.arraycopy(archives, 0, urls, 1, archives.length);
        return urls;
    }

    @Override
    protected Class<?> findClass(String name) throws ClassNotFoundException {
        try {
            return super.findClass(name);
        } catch (ClassNotFoundException missing) {
            final byte[] bytes = classFileInOtherCase(name);
            if (bytes == null)
                throw missing;
            return defineClass(name, bytes, 0, bytes.length);
        }
    }

    private byte[] classFileInOtherCase(String name) {
        if (!"file".equals(codeBase.getProtocol()))
            return null;
        try {
            final Path relative = Paths.get(name.replace('.', '/') + ".class");
            final Path directory = Paths.get(codeBase.toURI()).resolve(relative).getParent();
            final String wanted = relative.getFileName().toString();
            final String stem = wanted.substring(0, wanted.length() - ".class".length());
            try (DirectoryStream<Path> files = Files.newDirectoryStream(directory)) {
                for (Path file : files) {
                    final String found = file.getFileName().toString();
                    if (found.startsWith(stem) && found.toLowerCase(Locale.ROOT).equals(stem.toLowerCase(Locale.ROOT) + ".class")
                            && found.length() == wanted.length() && Files.isRegularFile(file))
                        return Files.readAllBytes(file);
                }
            }
        } catch (IOException | URISyntaxException | RuntimeException unreadable) {
            return null;
        }
        return null;
    }
}
