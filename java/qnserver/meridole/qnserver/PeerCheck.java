package meridole.qnserver;

import java.io.BufferedReader;
import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.UnknownHostException;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Whose program is at the far end of a loopback connection. The kernel's socket tables
 * (/proc/net/tcp and /proc/net/tcp6) list every socket with its state, owner and inode; the far
 * end of an accepted connection is the socket whose local end is the connection's remote one.
 * The debugger's port takes a connection only when its far end is an established socket of the
 * program the server started (one of the sockets in the program's descriptor table).
 */
public final class PeerCheck {
    /** The tables of this machine: IPv4 sockets, then IPv6 ones (IPv4 through mapped addresses too). */
    public static final List<Path> Tables = List.of(Path.of("/proc/net/tcp"), Path.of("/proc/net/tcp6"));

    /** The only state in which a socket is a live peer; a closed one may be listed without its owner. */
    public static final int Established = 0x01;

    private static final Pattern Endpoint = Pattern.compile("(\\p{XDigit}{8}|\\p{XDigit}{32}):(\\p{XDigit}{4})");
    private static final Pattern State = Pattern.compile("\\p{XDigit}{2}");
    private static final Pattern Number = Pattern.compile("\\d{1,19}");
    private static final Pattern SocketLink = Pattern.compile("socket:\\[(\\d{1,19})]");

    private PeerCheck() {}

    /** One socket of a table: its two ends, its state, the uid of its owner and its inode. */
    public record TableSocket(InetSocketAddress local, InetSocketAddress remote, int state, int uid, long inode) {}

    /** What the tables tell of a connection's far end. */
    public enum Finding {
        /** An established socket of the program. */
        Program,
        /** No table lists the far end (yet): the tables are read in pieces while sockets come and go. */
        NotListed,
        /** Closed, of another user, of another program, or tables that disagree. */
        Foreign
    }

    /** The finding and, for the log, what the far end is. */
    public record Verdict(Finding finding, String farEnd) {}

    /**
     * The socket a table line describes ("sl: local remote st tx:rx tr:when retrnsmt uid timeout
     * inode ...", addresses in hex as the kernel holds them, ports in hex); null for the heading
     * and any line of another form.
     */
    public static TableSocket parse(String line) {
        String[] fields = line.trim().split("\\s+");
        if (fields.length < 10 || !fields[0].endsWith(":"))
            return null;
        InetSocketAddress local = endpoint(fields[1]);
        InetSocketAddress remote = endpoint(fields[2]);
        if (local == null || remote == null || !State.matcher(fields[3]).matches()
                || !Number.matcher(fields[7]).matches() || !Number.matcher(fields[9]).matches())
            return null;
        long uid = Long.parseLong(fields[7]);
        if (uid > Integer.MAX_VALUE)
            return null;
        return new TableSocket(local, remote, Integer.parseInt(fields[3], 16), (int) uid, Long.parseLong(fields[9]));
    }

    /**
     * Set (to true) for the debug start benchmark only: every line of the tables is parsed, so
     * that it can show what the filter on the peer's port saves.
     */
    public static final String EveryLineProperty = "meridole.qnserver.parseEveryTableLine";
    private static final boolean EveryLine = Boolean.getBoolean(EveryLineProperty);

    /** The far ends found, and how many table lines were parsed to find them. */
    public record FarEnds(List<TableSocket> sockets, int parsedLines) {}

    /**
     * The sockets the tables list with the local end peer and the remote end local: the far end
     * of the connection accepted from peer. Only lines that name the peer's port are parsed, so
     * tens of thousands of other sockets cost little more than reading the tables.
     */
    public static FarEnds farEnds(InetSocketAddress peer, InetSocketAddress local, List<Path> tables) {
        String port = String.format(Locale.ROOT, ":%04X ", peer.getPort());
        List<TableSocket> found = new ArrayList<>();
        int parsed = 0;
        for (Path table : tables) {
            // Latin-1 reads any byte: a line of another form is passed over, not an error.
            try (BufferedReader lines = Files.newBufferedReader(table, StandardCharsets.ISO_8859_1)) {
                for (String line = lines.readLine(); line != null; line = lines.readLine()) {
                    if (!EveryLine && !line.contains(port))
                        continue;
                    ++parsed;
                    TableSocket socket = parse(line);
                    if (socket != null && socket.local().equals(peer) && socket.remote().equals(local))
                        found.add(socket);
                }
            } catch (IOException e) {
                // a kernel without IPv6 has no tcp6 table
            }
        }
        return new FarEnds(found, parsed);
    }

    /**
     * Whether the far ends the tables list are one established socket of the program, owned by
     * the server's own user (ownUid) and among the program's sockets (their inodes).
     */
    public static Verdict judge(List<TableSocket> farEnds, int ownUid, Set<Long> programSockets) {
        if (farEnds.isEmpty())
            return new Verdict(Finding.NotListed, "a socket no table lists");
        TableSocket first = farEnds.get(0);
        for (TableSocket socket : farEnds) {
            if (socket.state() != Established)
                return new Verdict(Finding.Foreign, String.format(Locale.ROOT, "a closed socket (state %02X)", socket.state()));
            if (socket.uid() != first.uid() || socket.inode() != first.inode())
                return new Verdict(Finding.Foreign, "sockets the tables disagree on");
        }
        if (ownUid < 0 || first.uid() != ownUid)
            return new Verdict(Finding.Foreign, "user " + first.uid());
        if (!programSockets.contains(first.inode()))
            return new Verdict(Finding.Foreign, "another program of user " + first.uid());
        return new Verdict(Finding.Program, "the program");
    }

    /** What the tables tell of the far end of the accepted socket, for the program given. */
    public static Verdict check(Socket accepted, ProcessHandle program, int ownUid) {
        List<TableSocket> found = farEnds(new InetSocketAddress(accepted.getInetAddress(), accepted.getPort()),
                                          new InetSocketAddress(accepted.getLocalAddress(), accepted.getLocalPort()), Tables).sockets();
        // The program's descriptors are read after the tables: a socket it holds then it held before.
        return judge(found, ownUid, socketsOf(program.pid()));
    }

    /** The inodes of the sockets the process holds (its descriptors in /proc); empty when unreadable. */
    public static Set<Long> socketsOf(long pid) {
        Set<Long> inodes = new HashSet<>();
        try (DirectoryStream<Path> descriptors = Files.newDirectoryStream(Path.of("/proc", Long.toString(pid), "fd"))) {
            for (Path descriptor : descriptors) {
                try {
                    Matcher link = SocketLink.matcher(Files.readSymbolicLink(descriptor).toString());
                    if (link.matches())
                        inodes.add(Long.parseLong(link.group(1)));
                } catch (IOException e) {
                    // closed meanwhile
                }
            }
        } catch (IOException | RuntimeException e) {
            // gone, or not ours to read: no socket passes
        }
        return inodes;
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
