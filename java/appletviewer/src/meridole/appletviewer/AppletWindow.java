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

/**
 * The frame one applet runs in, and the applet's view of its surroundings: its stub (page, code
 * base, parameters, resizing) and its context (images, audio clips, the status line, other
 * documents, streams). The frame's minimising, restoring and closing lead the applet's life
 * (AppletLife).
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
    private final AppletLife life;

    AppletWindow(Applet applet, AppletTag tag, String className, URL page, URL codeBase) {
        this.applet = applet;
        this.tag = tag;
        this.page = page;
        this.codeBase = codeBase;
        frame = new Frame(className);
        life = new AppletLife(applet, frame, this::showFailure, () -> showStatus("Applet started."));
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
                life.close();
            }

            @Override
            public void windowIconified(WindowEvent event) {
                life.minimised();
            }

            @Override
            public void windowDeiconified(WindowEvent event) {
                life.restored();
            }
        });
        life.begin();
    }

    // A failed step's reason in place of the applet.
    private void showFailure(String reason) {
        EventQueue.invokeLater(() -> {
            frame.remove(applet);
            final TextArea text = new TextArea(reason, 6, 60, TextArea.SCROLLBARS_VERTICAL_ONLY);
            text.setEditable(false);
            frame.add(text, BorderLayout.CENTER);
            frame.validate();
        });
    }

    // ---- AppletStub

    @Override
    public boolean isActive() {
        return life.isActive();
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
