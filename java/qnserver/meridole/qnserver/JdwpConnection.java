package meridole.qnserver;

import com.sun.jdi.connect.spi.ClosedConnectionException;
import com.sun.jdi.connect.spi.Connection;

import java.io.BufferedInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.Socket;
import java.nio.ByteBuffer;

/**
 * The debug interface's packets over a socket the server accepted and checked itself: each
 * packet starts with its length (four bytes, big-endian, at least the eleven of the header).
 * One thread may read while another writes.
 */
final class JdwpConnection extends Connection {
    private static final int HeaderBytes = 11;

    private final Socket socket;
    private final InputStream in;
    private final OutputStream out;
    private final Object reading = new Object();
    private final Object writing = new Object();
    private volatile boolean open = true;

    JdwpConnection(Socket socket) throws IOException {
        this.socket = socket;
        this.in = new BufferedInputStream(socket.getInputStream());
        this.out = socket.getOutputStream();
    }

    /** The next packet whole; an empty one at the end of the stream. */
    @Override
    public byte[] readPacket() throws IOException {
        if (!open)
            throw new ClosedConnectionException();
        synchronized (reading) {
            try {
                byte[] head = in.readNBytes(4);
                if (head.length == 0)
                    return head;
                if (head.length < 4)
                    throw new IOException("The connection ended inside a packet's length");
                int length = ByteBuffer.wrap(head).getInt();
                if (length < HeaderBytes)
                    throw new IOException("A packet of " + length + " bytes is shorter than its header");
                byte[] packet = new byte[length];
                System.arraycopy(head, 0, packet, 0, 4);
                if (in.readNBytes(packet, 4, length - 4) < length - 4)
                    throw new IOException("The connection ended inside a packet");
                return packet;
            } catch (IOException e) {
                if (!open)
                    throw new ClosedConnectionException();
                throw e;
            }
        }
    }

    @Override
    public void writePacket(byte[] packet) throws IOException {
        if (!open)
            throw new ClosedConnectionException();
        if (packet.length < HeaderBytes)
            throw new IllegalArgumentException("A packet needs its header of " + HeaderBytes + " bytes");
        int length = ByteBuffer.wrap(packet, 0, 4).getInt();
        if (length < HeaderBytes || length > packet.length)
            throw new IllegalArgumentException("A packet's length field says " + length + " of " + packet.length + " bytes");
        synchronized (writing) {
            try {
                out.write(packet, 0, length);
                out.flush();
            } catch (IOException e) {
                if (!open)
                    throw new ClosedConnectionException();
                throw e;
            }
        }
    }

    @Override
    public void close() throws IOException {
        open = false;
        socket.close();
    }

    @Override
    public boolean isOpen() {
        return open;
    }
}
