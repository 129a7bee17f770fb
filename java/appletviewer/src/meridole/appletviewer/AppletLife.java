package meridole.appletviewer;

import java.applet.Applet;
import java.awt.Frame;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;

/**
 * The applet's life steps: init once the applet is displayable in its frame at the page's size,
 * then the frame shown and start; stop when the frame is minimised and start again when it is
 * restored; stop and destroy when it is closed, and the end of the program.
 *
 * The steps run one after another on a thread of their own, never on the event thread (an
 * applet's stop may wait for its own threads, which may wait for the event thread). Many applets
 * loop in start until stop is called, so a stop never waits behind a running start: minimising
 * the frame then asks stop at once from a thread of its own, and the next step waits until both
 * have returned. The close waits behind no step at all: it asks stop and destroy from a thread
 * of its own and ends the program after them, or once its time is up, whatever the applet does.
 */
final class AppletLife {
    /** The close's time for stop and destroy together. */
    static final long CLOSE_LIMIT_MILLIS = 5000;
    /** How long the close, after stop, waits for a step still running to return before destroy. */
    static final long RETURN_LIMIT_MILLIS = 2000;

    private enum Step {
        INIT("init"), START("start"), STOP("stop"), DESTROY("destroy");

        final String name;

        Step(String name) {
            this.name = name;
        }
    }

    private final Applet applet;
    private final Frame frame;
    private final Consumer<String> failureShown;
    private final Runnable startedShown;
    private final ExecutorService life = Executors.newSingleThreadExecutor(step -> new Thread(step, "applet-life"));
    private final Object lock = new Object();
    // Guarded by lock: the steps running now on any thread, the one the life thread runs, the
    // close begun, a step failed.
    private final List<Step> running = new ArrayList<>();
    private Step lifeStep;
    private boolean closing;
    private boolean failed;
    // Set under lock; read by the applet through its stub from any thread.
    private volatile boolean active;

    /**
     * failureShown shows a failed step's reason in place of the applet; startedShown says on the
     * status line that the applet has started.
     */
    AppletLife(Applet applet, Frame frame, Consumer<String> failureShown, Runnable startedShown) {
        this.applet = applet;
        this.frame = frame;
        this.failureShown = failureShown;
        this.startedShown = startedShown;
    }

    boolean isActive() {
        return active;
    }

    /** init, the frame shown, start. */
    void begin() {
        life.execute(this::initShowStart);
    }

    /** From the event thread: the frame was minimised. */
    void minimised() {
        synchronized (lock) {
            if (closing)
                return;
            if (lifeStep == Step.START && active) {
                final Step stop = enter(Step.STOP);
                new Thread(() -> perform(stop, Asked.ELSEWHERE), "applet-stop").start();
                return;
            }
        }
        life.execute(() -> onLifeThread(Step.STOP));
    }

    /** From the event thread: the frame was restored. */
    void restored() {
        life.execute(() -> {
            if (onLifeThread(Step.START))
                startedShown.run();
        });
    }

    /** From the event thread: the frame was closed. Ends the program. */
    void close() {
        synchronized (lock) {
            if (closing)
                return;
            closing = true;
        }
        new Thread(this::endProgram, "applet-close").start();
    }

    private void initShowStart() {
        // Displayable at the page's size before init, as in a browser: an applet may make its
        // double buffer there (createImage) or ask for its Graphics and size.
        frame.pack();
        final boolean initialised = onLifeThread(Step.INIT);
        synchronized (lock) {
            if (closing)
                return;
        }
        frame.pack();
        frame.setVisible(true);
        if (initialised && onLifeThread(Step.START))
            startedShown.run();
    }

    // A step on the life thread, once no step asked from elsewhere runs any more, when it is still
    // due; false when it was not due or failed.
    private boolean onLifeThread(Step step) {
        final Step due;
        synchronized (lock) {
            while (!running.isEmpty())
                waitOnLock(0);
            if (!due(step))
                return false;
            due = enter(step);
            lifeStep = step;
        }
        return perform(due, Asked.ON_LIFE_THREAD);
    }

    private boolean due(Step step) {
        if (closing || failed)
            return false;
        switch (step) {
        case START:
            return !active;
        case STOP:
            return active;
        default:
            return true;
        }
    }

    // Under lock: the step counts as running from here on.
    private Step enter(Step step) {
        running.add(step);
        if (step == Step.START)
            active = true;
        if (step == Step.STOP)
            active = false;
        return step;
    }

    private enum Asked { ON_LIFE_THREAD, ELSEWHERE }

    // Runs a step entered before; a failure shows its reason in place of the applet.
    private boolean perform(Step step, Asked where) {
        try {
            switch (step) {
            case INIT:
                applet.init();
                break;
            case START:
                applet.start();
                break;
            case STOP:
                applet.stop();
                break;
            case DESTROY:
                applet.destroy();
                break;
            }
            return true;
        } catch (Throwable broken) {
            synchronized (lock) {
                failed = true;
            }
            final String reason = "The applet's " + step.name + " failed:\n" + broken;
            System.err.println(reason);
            broken.printStackTrace();
            failureShown.accept(reason);
            return false;
        } finally {
            synchronized (lock) {
                running.remove(step);
                if (where == Asked.ON_LIFE_THREAD)
                    lifeStep = null;
                lock.notifyAll();
            }
        }
    }

    // The close: stop and destroy on a thread of their own, then the end, at the latest when the
    // close's time is up. 0 when every step returned, 5 when one failed, 7 when one still runs.
    private void endProgram() {
        final long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(CLOSE_LIMIT_MILLIS);
        final Thread ending = new Thread(this::stopAndDestroy, "applet-end");
        ending.setDaemon(true);
        ending.start();
        long left;
        while (ending.isAlive() && (left = deadline - System.nanoTime()) > 0) {
            try {
                ending.join(Math.max(1, TimeUnit.NANOSECONDS.toMillis(left)));
            } catch (InterruptedException ignored) {
                // the deadline holds
            }
        }
        final boolean ended;
        final boolean broken;
        synchronized (lock) {
            ended = !ending.isAlive() && running.isEmpty();
            broken = failed;
            if (!ended)
                System.err.println("The applet did not end at the close: its " + names(running)
                                   + " had not returned; the viewer ends it.");
        }
        // A step still running may hold the frame's lock: the end takes the frame along.
        if (ended)
            frame.dispose();
        System.exit(broken ? AppletViewer.EXIT_APPLET_FAILED : ended ? 0 : AppletViewer.EXIT_APPLET_HUNG);
    }

    private void stopAndDestroy() {
        final boolean stopDue;
        synchronized (lock) {
            stopDue = active;
            if (stopDue)
                enter(Step.STOP);
        }
        // Also while a start runs: an applet may loop in start until stop is called.
        if (stopDue)
            perform(Step.STOP, Asked.ELSEWHERE);
        synchronized (lock) {
            final long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(RETURN_LIMIT_MILLIS);
            long left;
            while (!running.isEmpty() && (left = deadline - System.nanoTime()) > 0)
                waitOnLock(Math.max(1, TimeUnit.NANOSECONDS.toMillis(left)));
            enter(Step.DESTROY);
        }
        perform(Step.DESTROY, Asked.ELSEWHERE);
    }

    // Under lock.
    private void waitOnLock(long millis) {
        try {
            lock.wait(millis);
        } catch (InterruptedException ignored) {
            // the caller looks again
        }
    }

    private static String names(List<Step> steps) {
        final StringBuilder text = new StringBuilder();
        for (Step step : steps)
            text.append(text.length() == 0 ? "" : " and ").append(step.name);
        return text.length() == 0 ? "destroy" : text.toString();
    }
}
