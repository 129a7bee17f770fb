// A stand-in debugger server for the link test: declares the native methods of the real
// server and answers command 103 through them.
public class QNSERVER {
    public native int Get_BreakPoint_Line();
    public native char Get_Char_Of_String(int which, int index);
    public native boolean Get_Debug_Verbose();
    public native int QXStarted();
    public native int RetrieveCommand();
    public native void SendMessage(int reply);
    public native void ServerStarted();
    public native void Set_Callback(String text, int code);

    static {
        System.loadLibrary("debuglink");
    }

    private String text(int which) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 256; i++) {
            char c = Get_Char_Of_String(which, i);
            if (c == 0)
                break;
            text.append(c);
        }
        return text.toString();
    }

    private void serve() throws InterruptedException {
        while (QXStarted() == 0)
            Thread.sleep(10);
        ServerStarted();
        for (;;) {
            int command = RetrieveCommand();
            if (command == 0) {
                Thread.sleep(5);
                continue;
            }
            if (command == 2) {
                SendMessage(0);
                return;
            }
            if (command == 103) {
                // The breakpoint's class name comes back as the third event, the line as reply.
                String name = text(3);
                Set_Callback("a", 2);
                Set_Callback("b", 5);
                Set_Callback(name, 1);
                SendMessage(Get_BreakPoint_Line() + (Get_Debug_Verbose() ? 1000 : 0));
            } else {
                SendMessage(-1);
            }
        }
    }

    public static void main(String[] args) throws InterruptedException {
        new QNSERVER().serve();
    }
}
