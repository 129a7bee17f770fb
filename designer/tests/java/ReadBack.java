import java.io.FileInputStream;
import java.io.ObjectInputStream;

/** Reads a serialised TestBean back and prints its class and properties. */
public class ReadBack {
    public static void main(String[] args) throws Exception {
        try (ObjectInputStream in = new ObjectInputStream(new FileInputStream(args[0]))) {
            TestBean bean = (TestBean) in.readObject();
            System.out.println(bean.getClass().getName() + " " + bean.getText() + " " + bean.getCount());
        }
    }
}
