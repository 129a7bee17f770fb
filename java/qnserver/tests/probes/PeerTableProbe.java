// The server's peer check on lines the test gives: each line of standard input (a line of the
// kernel's socket tables) comes back as "<local> <remote> <state> <uid> <inode>", or "-" when the
// check reads no socket in it. With the arguments "judge <peer> <local> <own uid> <program's
// socket inodes, comma-separated> <table files...>" it prints what the check finds for the far
// end of that connection; with "count <peer> <local> <table files...>", how many table lines it
// parsed to find that far end.
import meridole.qnserver.PeerCheck;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

public class PeerTableProbe {
    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("judge")) {
            Set<Long> programSockets = new HashSet<>();
            for (String inode : args[4].split(","))
                if (!inode.isEmpty())
                    programSockets.add(Long.parseLong(inode));
            List<Path> tables = new ArrayList<>();
            for (int i = 5; i < args.length; i++)
                tables.add(Path.of(args[i]));
            PeerCheck.Verdict verdict = PeerCheck.judge(PeerCheck.farEnds(endpoint(args[1]), endpoint(args[2]), tables).sockets(),
                                                        Integer.parseInt(args[3]), programSockets);
            System.out.println(verdict.finding() + ": " + verdict.farEnd());
            return;
        }
        if (args.length > 0 && args[0].equals("count")) {
            List<Path> tables = new ArrayList<>();
            for (int i = 3; i < args.length; i++)
                tables.add(Path.of(args[i]));
            System.out.println(PeerCheck.farEnds(endpoint(args[1]), endpoint(args[2]), tables).parsedLines());
            return;
        }
        BufferedReader lines = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.US_ASCII));
        for (String line = lines.readLine(); line != null; line = lines.readLine()) {
            PeerCheck.TableSocket socket = PeerCheck.parse(line);
            System.out.println(socket == null ? "-"
                    : text(socket.local()) + " " + text(socket.remote()) + " " + socket.state() + " " + socket.uid()
                      + " " + socket.inode());
        }
    }

    private static String text(InetSocketAddress endpoint) {
        return endpoint.getAddress().getHostAddress() + "/" + endpoint.getPort();
    }

    /** "<address>/<port>". */
    private static InetSocketAddress endpoint(String text) throws Exception {
        int slash = text.lastIndexOf('/');
        return new InetSocketAddress(InetAddress.getByName(text.substring(0, slash)), Integer.parseInt(text.substring(slash + 1)));
    }
}
