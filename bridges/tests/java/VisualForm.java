// A stand-in visual designer for the link test: declares the native methods of the real
// designer and answers the create-object and quit commands through them.
public class VisualForm {
    native char Get_Char_Of_String(int slot, int index);
    native int RetrieveCommand();
    native void SendMessage(int reply);
    native void Set_Callback(String text, int code);
    native void VFStarted(int unused);

    static {
        System.loadLibrary("designlink");
    }

    private String slot(int slot) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 255; i++) {
            char c = Get_Char_Of_String(slot, i);
            if (c == 0)
                break;
            text.append(c);
        }
        return text.toString();
    }

    private void serve() throws InterruptedException {
        VFStarted(0);
        for (;;) {
            int command = RetrieveCommand();
            if (command == 0) {
                Thread.sleep(5);
                continue;
            }
            if (command == 6) {
                SendMessage(0);
                return;
            }
            if (command == 2) {
                // <form> <class> <name>: the form becomes current, then the object is reported.
                String[] words = slot(0).split(" ");
                Set_Callback(words[0], 0);
                Set_Callback(words[0] + " " + words[0] + " " + words[1] + " " + words[2] + " 10 20 75 25", 2);
                SendMessage(5);
            } else {
                SendMessage(-1);
            }
        }
    }

    public static void main(String[] args) throws InterruptedException {
        new VisualForm().serve();
    }
}
