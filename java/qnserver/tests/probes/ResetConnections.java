// Resets connections to a port, as another user who wants to keep a program out of it would:
// "ResetConnections <port>" reads counts from its input, one a line, and for each makes that many
// connections to the port on the loopback address, each closed at once with a reset (SO_LINGER
// 0), then prints "done"; or "closed" when the port refused a connection first (it is closed
// once the program has attached). It ends at the end of its input.
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.net.ConnectException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.nio.charset.StandardCharsets;

public class ResetConnections {
    public static void main(String[] args) throws Exception {
        InetSocketAddress port = new InetSocketAddress(InetAddress.getByAddress(new byte[] {127, 0, 0, 1}),
                                                       Integer.parseInt(args[0]));
        BufferedReader counts = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.US_ASCII));
        for (String count = counts.readLine(); count != null; count = counts.readLine()) {
            String answer = "done";
            for (int i = Integer.parseInt(count.trim()); i > 0 && answer.equals("done"); i--) {
                try (Socket socket = new Socket()) {
                    socket.setSoLinger(true, 0);
                    socket.connect(port);
                } catch (ConnectException e) {
                    answer = "closed";
                }
            }
            System.out.println(answer);
            System.out.flush();
        }
    }
}
