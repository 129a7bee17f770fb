package meridole.appletviewer;

import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.TextArea;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * The workbench's applet viewer. Given a page's address or path, it reads the page's first
 * APPLET tag, loads the applet's class through the code base (by default the page's directory),
 * its archives and the class path, and shows the applet in a frame of the tag's size titled with
 * the class, with a status line below. It runs init with the applet displayable at the tag's
 * size, then shows the frame and runs start; minimising the frame runs stop, restoring it start;
 * closing it runs stop and destroy and ends the program, within five seconds whatever the applet
 * does.
 *
 * Exit codes: 0 the frame was closed; 1 no page given, or the page cannot be read; 2 the page has
 * no applet; 3 the class cannot be found; 4 the class is no applet; 5 the applet failed (an
 * exception from its constructor, init, start, stop or destroy); 6 no display; 7 the frame was
 * closed and the program ended while one of the applet's life steps had not returned (a start
 * that never returns, a stop or destroy that hangs). Each failure but 7 is shown in a window of
 * its own (on standard error too) until that window is closed.
 */
public final class AppletViewer {
    static final int EXIT_NO_PAGE = 1;
    static final int EXIT_NO_APPLET = 2;
    static final int EXIT_NO_CLASS = 3;
    static final int EXIT_NOT_AN_APPLET = 4;
    static final int EXIT_APPLET_FAILED = 5;
    static final int EXIT_NO_DISPLAY = 6;
    static final int EXIT_APPLET_HUNG = 7;

    static final String FAILURE_TITLE = "Applet viewer";

    private AppletViewer() {
    }

    public static void main(String[] args) {
        if (args.length < 1)
            fail(EXIT_NO_PAGE, "Usage: " + AppletViewer.class.getName() + " <page address or path>");
        final URL page = pageAddress(args[0]);
        final String html;
        try {
            html = read(page);
        } catch (IOException unreadable) {
            fail(EXIT_NO_PAGE, "Cannot read the page " + page + ":\n" + unreadable);
            return;
        }
        final AppletTag tag = AppletTag.find(html);
        if (tag == null)
            fail(EXIT_NO_APPLET, "The page " + page + " holds no APPLET tag.");
        final String className = tag.className();
        if (className.isEmpty())
            fail(EXIT_NO_APPLET, "The APPLET tag of the page " + page + " names no class (code=).");

        final URL codeBase = codeBase(page, tag);
        final AppletClassLoader loader = new AppletClassLoader(codeBase, archives(codeBase, tag),
                                                               AppletViewer.class.getClassLoader());
        final Class<?> type;
        try {
            type = Class.forName(className, false, loader);
        } catch (ClassNotFoundException | LinkageError missing) {
            fail(EXIT_NO_CLASS, "Cannot find the class " + className + " in " + codeBase + " or on the class path:\n"
                                + missing);
            return;
        }
        if (!Applet.class.isAssignableFrom(type))
            fail(EXIT_NOT_AN_APPLET, "The class " + className + " is no applet: it does not extend java.applet.Applet.");
        if (GraphicsEnvironment.isHeadless())
            fail(EXIT_NO_DISPLAY, "No display to show the applet " + className + " on (DISPLAY is not set).");
        final Applet applet;
        try {
            applet = (Applet) type.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException | RuntimeException | LinkageError broken) {
            final Throwable cause = broken.getCause() != null ? broken.getCause() : broken;
            fail(EXIT_APPLET_FAILED, "Cannot create the applet " + className + ":\n" + cause);
            return;
        }
        new AppletWindow(applet, tag, className, page, codeBase).show();
    }

    /** Shows the reason in a window of its own, and ends with the code once it is closed. */
    static void fail(int code, String reason) {
        System.err.println(reason);
        if (GraphicsEnvironment.isHeadless())
            System.exit(code);
        try {
            final Frame window = new Frame(FAILURE_TITLE);
            final TextArea text = new TextArea(reason, 6, 60, TextArea.SCROLLBARS_VERTICAL_ONLY);
            text.setEditable(false);
            window.add(text, BorderLayout.CENTER);
            window.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent event) {
                    window.dispose();
                    System.exit(code);
                }
            });
            window.pack();
            window.setVisible(true);
        } catch (Throwable noDisplay) {
            System.err.println(noDisplay);
            System.exit(code);
        }
        // The window's thread keeps the program until the window is closed.
        while (true) {
            try {
                Thread.sleep(Long.MAX_VALUE);
            } catch (InterruptedException ignored) {
                // wait on
            }
        }
    }

    /** An address with a scheme ("file:", "http:") as it stands; anything else is a file path. */
    static URL pageAddress(String argument) {
        try {
            if (argument.matches("^[A-Za-z][A-Za-z0-9+.-]+:.*"))
                return new URI(argument).toURL();
            return Paths.get(argument).toAbsolutePath().toUri().toURL();
        } catch (URISyntaxException | MalformedURLException | IllegalArgumentException bad) {
            fail(EXIT_NO_PAGE, "Not a page address or path: " + argument + "\n" + bad);
            return null;
        }
    }

    /** The page's text: UTF-8 when it is valid UTF-8, otherwise Windows-1252. */
    static String read(URL page) throws IOException {
        final byte[] bytes;
        try (InputStream in = page.openStream()) {
            bytes = in.readAllBytes();
        }
        try {
            return StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT)
                .decode(ByteBuffer.wrap(bytes))
                .toString();
        } catch (CharacterCodingException notUtf8) {
            return new String(bytes, Charset.forName("windows-1252"));
        }
    }

    /** The tag's code base, relative to the page; the page's directory without one. */
    static URL codeBase(URL page, AppletTag tag) {
        final String given = tag.attribute("codebase");
        try {
            if (given == null || given.trim().isEmpty())
                return new URL(page, ".");
            final String directory = given.trim();
            return new URL(page, directory.endsWith("/") ? directory : directory + "/");
        } catch (MalformedURLException bad) {
            fail(EXIT_NO_CLASS, "The code base " + given + " of the page " + page + " is no address:\n" + bad);
            return null;
        }
    }

    static URL[] archives(URL codeBase, AppletTag tag) {
        final List<URL> archives = new ArrayList<>();
        final String given = tag.attribute("archive");
        if (given != null) {
            for (String entry : given.split(",")) {
                if (entry.trim().isEmpty())
                    continue;
                try {
                    archives.add(new URL(codeBase, entry.trim()));
                } catch (MalformedURLException bad) {
                    System.err.println("Archive " + entry.trim() + " left out: " + bad);
                }
            }
        }
        return archives.toArray(new URL[0]);
    }
}
