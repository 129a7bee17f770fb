package meridole.qnserver;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Events on their way to the workbench. Events travel in batches: a batch leaves as a whole, so
 * a node's children never get separated from the event that makes the node. Any thread may post;
 * only the link thread takes.
 */
public final class Outbox {
    /** One event: its code and text. */
    public record Event(int code, String text) {}

    /** The most bytes of UTF-8 one event text carries (the block's text slots). */
    public static final int TextBytes = 254;

    private final ConcurrentLinkedQueue<List<Event>> batches = new ConcurrentLinkedQueue<>();

    public void post(List<Event> batch) {
        if (!batch.isEmpty())
            batches.add(List.copyOf(batch));
    }

    public void post(int code, String text) {
        post(List.of(new Event(code, text)));
    }

    /** The oldest batch, or null. */
    public List<Event> take() {
        return batches.poll();
    }

    /** A batch being put together. */
    public static final class Batch {
        private final List<Event> events = new ArrayList<>();

        public Batch add(int code, String text) {
            events.add(new Event(code, text));
            return this;
        }

        public List<Event> events() {
            return events;
        }
    }

    /** The text cut to fit one event, at a character boundary. */
    public static String fit(String text) {
        List<String> parts = split(text);
        return parts.get(0);
    }

    /** The text in pieces that each fit one event (at least one piece, possibly empty). */
    public static List<String> split(String text) {
        List<String> parts = new ArrayList<>();
        int start = 0;
        int bytes = 0;
        for (int i = 0; i < text.length(); ) {
            int codePoint = text.codePointAt(i);
            int width = new String(Character.toChars(codePoint)).getBytes(StandardCharsets.UTF_8).length;
            if (bytes + width > TextBytes) {
                parts.add(text.substring(start, i));
                start = i;
                bytes = 0;
            }
            bytes += width;
            i += Character.charCount(codePoint);
        }
        parts.add(text.substring(start));
        return parts;
    }
}
