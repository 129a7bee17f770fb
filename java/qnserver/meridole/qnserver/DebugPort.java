package meridole.qnserver;

import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.SocketTimeoutException;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;

/**
 * The port a debugged program attaches to. It listens on the loopback address only, and takes
 * only a connection whose far end belongs to the server's own user and answers the debug
 * interface's handshake: another local user who connects first is closed out at once, and the
 * port goes on waiting for the program.
 */
final class DebugPort implements AutoCloseable {
    private static final byte[] Handshake = "JDWP-Handshake".getBytes(StandardCharsets.US_ASCII);
    /** How often the wait looks whether the program is still there. */
    private static final int LookMillis = 100;

    private final ServerSocket listener;
    private final ServerLog log;
    private final int ownUid = PeerCheck.ownUid();

    DebugPort(ServerLog log) throws IOException {
        this.log = log;
        listener = new ServerSocket(0, 50, InetAddress.getByAddress(new byte[] {127, 0, 0, 1}));
    }

    /** The interpreter option that makes the program attach here, suspended before its first line. */
    String agentOption() {
        return "-agentlib:jdwp=transport=dt_socket,address=127.0.0.1:" + listener.getLocalPort() + ",suspend=y";
    }

    /**
     * The program's connection, handshake done; null when the program ended first or did not
     * attach before the deadline (System.nanoTime).
     */
    Socket accept(Process program, long deadline) throws IOException {
        for (;;) {
            long left = TimeUnit.NANOSECONDS.toMillis(deadline - System.nanoTime());
            if (left <= 0 || !program.isAlive())
                return null;
            listener.setSoTimeout((int) Math.max(1, Math.min(LookMillis, left)));
            Socket socket;
            try {
                socket = listener.accept();
            } catch (SocketTimeoutException e) {
                continue;
            }
            if (taken(socket, deadline))
                return socket;
            socket.close();
        }
    }

    private boolean taken(Socket socket, long deadline) {
        int owner = PeerCheck.ownerOfPeer(socket);
        if (ownUid < 0 || owner != ownUid) {
            log.add("Refused a connection to the debug port from " + (owner < 0 ? "an unknown user" : "user " + owner));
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

    @Override
    public void close() throws IOException {
        listener.close();
    }
}
