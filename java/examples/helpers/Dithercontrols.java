import java.awt.Choice;
import java.awt.Color;
import java.awt.FlowLayout;
import java.awt.Label;
import java.awt.Panel;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;

/**
 * The two colour choices of the "Colors" example: the colour the run starts with and the one
 * it ends with. Each change is shown by the canvas at once.
 */
public class Dithercontrols extends Panel implements ItemListener {
    private static final String[] NAMES = {
        "black", "white", "red", "green", "blue", "yellow", "cyan", "magenta", "orange", "gray",
    };
    private static final Color[] COLORS = {
        Color.black, Color.white, Color.red, Color.green, Color.blue, Color.yellow, Color.cyan,
        Color.magenta, Color.orange, Color.gray,
    };

    private final Dithercanvas canvas;
    private final Choice from = new Choice();
    private final Choice to = new Choice();

    public Dithercontrols(Dithercanvas canvas) {
        this.canvas = canvas;
        setLayout(new FlowLayout());
        for (int i = 0; i < NAMES.length; i++) {
            from.add(NAMES[i]);
            to.add(NAMES[i]);
        }
        from.select("black");
        to.select("white");
        from.addItemListener(this);
        to.addItemListener(this);
        add(new Label("From:"));
        add(from);
        add(new Label("to:"));
        add(to);
        canvas.setColors(COLORS[from.getSelectedIndex()], COLORS[to.getSelectedIndex()]);
    }

    public void itemStateChanged(ItemEvent event) {
        canvas.setColors(COLORS[from.getSelectedIndex()], COLORS[to.getSelectedIndex()]);
    }
}
