package meridole.qnserver;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.UnknownHostException;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Whose program is at the far end of a loopback connection. The kernel's socket tables
 * (/proc/net/tcp and /proc/net/tcp6) name the owner of every socket; the far end of an accepted
 * connection is the socket whose local end is the connection's remote one. The debugger's port
 * takes only connections whose far end belongs to the server's own user.
 */
public final class PeerCheck {
    /** The tables of this machine: IPv4 sockets, then IPv6 ones (IPv4 through mapped addresses too). */
    public static final List<Path> Tables = List.of(Path.of("/proc/net/tcp"), Path.of("/proc/net/tcp6"));

    /** A socket's state in the tables after it has closed: its owner is no longer recorded. */
    private static final int TimeWait = 0x06;

    private static final Pattern Endpoint = Pattern.compile("(\\p{XDigit}{8}|\\p{XDigit}{32}):(\\p{XDigit}{4})");
    private static final Pattern State = Pattern.compile("\\p{XDigit}{2}");
    private static final Pattern Uid = Pattern.compile("\\d{1,10}");

    private PeerCheck() {}

    /** One socket of a table: its two ends, its state and the uid of its owner. */
    public record TableSocket(InetSocketAddress local, InetSocketAddress remote, int state, int uid) {}

    /**
     * The socket a table line describes ("sl: local remote st tx:rx tr:when retrnsmt uid ...",
     * addresses in hex as the kernel holds them, ports in hex); null for the heading and any line
     * of another form.
     */
    public static TableSocket parse(String line) {
        String[] fields = line.trim().split("\\s+");
        if (fields.length < 8 || !fields[0].endsWith(":"))
            return null;
        InetSocketAddress local = endpoint(fields[1]);
        InetSocketAddress remote = endpoint(fields[2]);
        if (local == null || remote == null || !State.matcher(fields[3]).matches() || !Uid.matcher(fields[7]).matches())
            return null;
        long uid = Long.parseLong(fields[7]);
        if (uid > Integer.MAX_VALUE)
            return null;
        return new TableSocket(local, remote, Integer.parseInt(fields[3], 16), (int) uid);
    }

    /**
     * The uid owning the far end of the accepted connection, as the tables tell it; -1 when no
     * table names it or they disagree.
     */
    public static int ownerOfPeer(InetSocketAddress peer, InetSocketAddress local, List<Path> tables) {
        int owner = -1;
        for (Path table : tables) {
            List<String> lines;
            try {
                lines = Files.readAllLines(table, StandardCharsets.US_ASCII);
            } catch (IOException e) {
                continue; // a kernel without IPv6 has no tcp6 table
            }
            for (String line : lines) {
                TableSocket socket = parse(line);
                if (socket == null || socket.state() == TimeWait || !socket.local().equals(peer)
                        || !socket.remote().equals(local))
                    continue;
                if (owner != -1 && owner != socket.uid())
                    return -1;
                owner = socket.uid();
            }
        }
        return owner;
    }

    /** The uid owning the far end of the accepted socket; -1 when it cannot be told. */
    public static int ownerOfPeer(Socket accepted) {
        return ownerOfPeer(new InetSocketAddress(accepted.getInetAddress(), accepted.getPort()),
                           new InetSocketAddress(accepted.getLocalAddress(), accepted.getLocalPort()), Tables);
    }

    /** The effective uid of the server, the owner of the sockets it makes; -1 when unknown. */
    public static int ownUid() {
        try {
            for (String line : Files.readAllLines(Path.of("/proc/self/status"), StandardCharsets.US_ASCII))
                if (line.startsWith("Uid:"))
                    return Integer.parseInt(line.substring(4).trim().split("\\s+")[1]);
        } catch (IOException | RuntimeException e) {
            // unknown: no peer passes
        }
        return -1;
    }

    /** "0100007F:1F90" (IPv4) or 32 hex digits and a port (IPv6): four-byte words in the machine's order. */
    private static InetSocketAddress endpoint(String text) {
        Matcher parts = Endpoint.matcher(text);
        if (!parts.matches())
            return null;
        String hex = parts.group(1);
        byte[] address = new byte[hex.length() / 2];
        boolean littleEndian = ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN;
        for (int word = 0; word < address.length / 4; word++) {
            long value = Long.parseLong(hex.substring(word * 8, word * 8 + 8), 16);
            for (int i = 0; i < 4; i++) {
                int shift = littleEndian ? 8 * i : 8 * (3 - i);
                address[word * 4 + i] = (byte) (value >>> shift);
            }
        }
        int port = Integer.parseInt(parts.group(2), 16);
        try {
            // An IPv4-mapped IPv6 address comes back as the IPv4 address itself.
            return new InetSocketAddress(InetAddress.getByAddress(address), port);
        } catch (UnknownHostException e) {
            return null;
        }
    }
}
