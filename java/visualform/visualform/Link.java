package visualform;

/** Where the designer's callbacks go: the workbench, through the design link. */
public interface Link {
    void callback(int code, String text);
}
