package meridole.appletviewer;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.BorderLayout;
import java.awt.Desktop;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Image;
import java.awt.Label;
import java.awt.TextArea;
import java.awt.Toolkit;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.InputStream;
import java.net.URL;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The frame one applet runs in, and the applet's view of its surroundings: its stub (page, code
 * base, parameters, resizing) and its context (images, audio clips, the status line, other
 * documents, streams).
 *
 * The applet's life steps run one after another on a thread of their own, never on the event
 * thread (an applet's stop may wait for its own threads, which may wait for the event thread):
 * init once the applet is displayable in its frame at the page's size, then the frame shown and
 * start; stop when the frame is minimised and start again when it is restored; stop and destroy
 * when it is closed.
 */
final class AppletWindow implements AppletStub, AppletContext {
    private static final int DEFAULT_WIDTH = 300;
    private static final int DEFAULT_HEIGHT = 150;

    private final Applet applet;
    private final AppletTag tag;
    private final URL page;
    private final URL codeBase;
    private final Frame frame;
    private final Label status = new Label(" ");
    private final Map<String, InputStream> streams = new HashMap<>();
    private final ExecutorService life = Executors.newSingleThreadExecutor(step -> new Thread(step, "applet-life"));
    private volatile boolean active;
    // Touched by the life thread only.
    private boolean started;
    private boolean closing;
    private boolean failed;

    AppletWindow(Applet applet, AppletTag tag, String className, URL page, URL codeBase) {
        this.applet = applet;
        this.tag = tag;
        this.page = page;
        this.codeBase = codeBase;
        frame = new Frame(className);
    }

    /** Puts the applet into its frame and begins its life: init, the frame shown, start. */
    void show() {
        applet.setStub(this);
        final Dimension size = new Dimension(tag.size("width", DEFAULT_WIDTH), tag.size("height", DEFAULT_HEIGHT));
        applet.setPreferredSize(size);
        applet.setSize(size);
        frame.setLayout(new BorderLayout());
        frame.add(applet, BorderLayout.CENTER);
        frame.add(status, BorderLayout.SOUTH);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent event) {
                life.execute(AppletWindow.this::close);
            }

            @Override
            public void windowIconified(WindowEvent event) {
                life.execute(AppletWindow.this::stopWhileMinimised);
            }

            @Override
            public void windowDeiconified(WindowEvent event) {
                life.execute(AppletWindow.this::startAgain);
            }
        });
        life.execute(this::begin);
    }

    private void begin() {
        // Displayable at the page's size before init, as in a browser: an applet may make its
        // double buffer there (createImage) or ask for its Graphics and size.
        frame.pack();
        final boolean initialised = lifecycle("init", applet::init);
        frame.pack();
        frame.setVisible(true);
        if (!initialised)
            return;
        started = true;
        active = true;
        if (lifecycle("start", applet::start))
            showStatus("Applet started.");
    }

    private void stopWhileMinimised() {
        if (!active || failed || closing)
            return;
        active = false;
        lifecycle("stop", applet::stop);
    }

    private void startAgain() {
        if (active || !started || failed || closing)
            return;
        active = true;
        if (lifecycle("start", applet::start))
            showStatus("Applet started.");
    }

    private void close() {
        if (closing)
            return;
        closing = true;
        if (active) {
            active = false;
            lifecycle("stop", applet::stop);
        }
        lifecycle("destroy", applet::destroy);
        frame.dispose();
        System.exit(failed ? AppletViewer.EXIT_APPLET_FAILED : 0);
    }

    // Runs one step of the applet's life; a failure shows its reason in place of the applet.
    private boolean lifecycle(String step, Runnable action) {
        try {
            action.run();
            return true;
        } catch (Throwable broken) {
            failed = true;
            final String reason = "The applet's " + step + " failed:\n" + broken;
            System.err.println(reason);
            broken.printStackTrace();
            EventQueue.invokeLater(() -> {
                frame.remove(applet);
                final TextArea text = new TextArea(reason, 6, 60, TextArea.SCROLLBARS_VERTICAL_ONLY);
                text.setEditable(false);
                frame.add(text, BorderLayout.CENTER);
                frame.validate();
            });
            return false;
        }
    }

    // ---- AppletStub

    @Override
    public boolean isActive() {
        return active;
    }

    @Override
    public URL getDocumentBase() {
        return page;
    }

    @Override
    public URL getCodeBase() {
        return codeBase;
    }

    @Override
    public String getParameter(String name) {
        return name == null ? null : tag.parameter(name);
    }

    @Override
    public AppletContext getAppletContext() {
        return this;
    }

    @Override
    public void appletResize(int width, int height) {
        EventQueue.invokeLater(() -> {
            applet.setPreferredSize(new Dimension(width, height));
            frame.pack();
        });
    }

    // ---- AppletContext

    @Override
    public AudioClip getAudioClip(URL url) {
        return Applet.newAudioClip(url);
    }

    @Override
    public Image getImage(URL url) {
        return Toolkit.getDefaultToolkit().getImage(url);
    }

    @Override
    public Applet getApplet(String name) {
        final String own = tag.attribute("name");
        return own != null && own.equalsIgnoreCase(name) ? applet : null;
    }

    @Override
    public Enumeration<Applet> getApplets() {
        return Collections.enumeration(Collections.singletonList(applet));
    }

    @Override
    public void showDocument(URL url) {
        showDocument(url, "_self");
    }

    @Override
    public void showDocument(URL url, String target) {
        try {
            Desktop.getDesktop().browse(url.toURI());
        } catch (Exception | LinkageError cannot) {
            showStatus("Cannot show " + url + ": " + cannot.getMessage());
        }
    }

    @Override
    public void showStatus(String text) {
        EventQueue.invokeLater(() -> status.setText(text == null || text.isEmpty() ? " " : text));
    }

    @Override
    public synchronized void setStream(String key, InputStream stream) {
        if (stream == null)
            streams.remove(key);
        else
            streams.put(key, stream);
    }

    @Override
    public synchronized InputStream getStream(String key) {
        return streams.get(key);
    }

    @Override
    public synchronized Iterator<String> getStreamKeys() {
        return Collections.unmodifiableSet(new HashMap<>(streams).keySet()).iterator();
    }
}
