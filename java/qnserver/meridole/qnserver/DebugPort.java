package meridole.qnserver;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.SocketTimeoutException;
import java.nio.ByteBuffer;
import java.nio.channels.ServerSocketChannel;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.LockSupport;

/**
 * The port a debugged program attaches to. It listens on the loopback address only, and takes
 * only a connection whose far end is an established socket of the program itself, owned by the
 * server's own user, that answers the debug interface's handshake: anyone else who connects first
 * (another local user, a socket already closed or reset, another program) is closed out at once,
 * and the port goes on waiting for the program.
 */
final class DebugPort implements AutoCloseable {
    private static final byte[] Handshake = "JDWP-Handshake".getBytes(StandardCharsets.US_ASCII);
    /** How often the wait looks whether the program is still there. */
    private static final int LookMillis = 100;
    /**
     * How long far ends that no table lists yet are looked for, all connections of one start
     * together (so connections that vanish from the tables cannot use up the program's time to
     * attach), and how often.
     */
    private static final int ListingMillis = 1000;
    private static final int ListingLookMillis = 5;
    /** Connections that may wait to be accepted: a burst of others' connections leaves room for the program's. */
    private static final int Backlog = 1024;

    private final ServerSocketChannel listener;
    private final ServerLog log;
    private final int ownUid = PeerCheck.ownUid();
    private long listingNanosLeft = TimeUnit.MILLISECONDS.toNanos(ListingMillis);
    private int droppedAtOnce;

    DebugPort(ServerLog log) throws IOException {
        this.log = log;
        listener = ServerSocketChannel.open();
        try {
            listener.bind(new InetSocketAddress(InetAddress.getByAddress(new byte[] {127, 0, 0, 1}), 0), Backlog);
        } catch (IOException e) {
            listener.close();
            throw e;
        }
    }

    /** The interpreter option that makes the program attach here, suspended before its first line. */
    String agentOption() {
        return "-agentlib:jdwp=transport=dt_socket,address=127.0.0.1:" + listener.socket().getLocalPort() + ",suspend=y";
    }

    /**
     * The program's connection, handshake done; null when the program ended first or did not
     * attach before the deadline (System.nanoTime).
     */
    Socket accept(Process program, long deadline) throws IOException {
        try {
            for (;;) {
                long left = TimeUnit.NANOSECONDS.toMillis(deadline - System.nanoTime());
                if (left <= 0 || !program.isAlive())
                    return null;
                listener.socket().setSoTimeout((int) Math.max(1, Math.min(LookMillis, left)));
                Socket socket;
                try {
                    socket = listener.socket().accept();
                } catch (SocketTimeoutException e) {
                    continue;
                }
                if (taken(socket, program.toHandle(), deadline))
                    return socket;
                socket.close();
            }
        } finally {
            if (droppedAtOnce > 0)
                log.add("Dropped " + droppedAtOnce + " connections to the debug port that were closed or reset already");
        }
    }

    private boolean taken(Socket socket, ProcessHandle program, long deadline) {
        // Linux hands out connections that were reset while they waited; their far end is in no
        // table any more, so they are dropped before the tables are read.
        if (!usable(socket.getChannel()))
            return false;
        PeerCheck.Verdict verdict = PeerCheck.check(socket, program, ownUid);
        // The tables are read in pieces while other sockets come and go, and may miss a line for
        // a moment: the program's own connection is looked up again rather than refused, as long
        // as it stays open and the start's time for looking has not run out.
        long started = System.nanoTime();
        long lookUntil = Math.min(deadline, started + listingNanosLeft);
        try {
            while (verdict.finding() == PeerCheck.Finding.NotListed && System.nanoTime() < lookUntil) {
                LockSupport.parkNanos(TimeUnit.MILLISECONDS.toNanos(ListingLookMillis));
                if (!usable(socket.getChannel()))
                    return false;
                verdict = PeerCheck.check(socket, program, ownUid);
            }
        } finally {
            listingNanosLeft = Math.max(0, listingNanosLeft - (System.nanoTime() - started));
        }
        if (verdict.finding() != PeerCheck.Finding.Program) {
            log.add("Refused a connection to the debug port from " + verdict.farEnd());
            return false;
        }
        try {
            socket.setSoTimeout((int) Math.max(1, TimeUnit.NANOSECONDS.toMillis(deadline - System.nanoTime())));
            socket.getOutputStream().write(Handshake);
            socket.getOutputStream().flush();
            boolean answered = Arrays.equals(socket.getInputStream().readNBytes(Handshake.length), Handshake);
            socket.setSoTimeout(0);
            if (!answered)
                log.add("Refused a connection to the debug port: no handshake");
            return answered;
        } catch (IOException e) {
            log.add("Refused a connection to the debug port: " + e.getMessage());
            return false;
        }
    }

    /**
     * False for a connection that is reset or at its end already (counted, and logged together at
     * the end of the wait) and for one whose far end spoke first: the program says nothing before
     * it has the handshake. Looks without waiting.
     */
    private boolean usable(SocketChannel connection) {
        int read;
        try {
            connection.configureBlocking(false);
            read = connection.read(ByteBuffer.allocate(1));
            connection.configureBlocking(true);
        } catch (IOException e) {
            read = -1; // reset
        }
        if (read < 0)
            ++droppedAtOnce;
        else if (read > 0)
            log.add("Refused a connection to the debug port: it spoke before the handshake");
        return read == 0;
    }

    @Override
    public void close() throws IOException {
        listener.close();
    }
}
