import java.awt.Button;
import java.awt.FlowLayout;
import java.awt.Label;
import java.awt.Panel;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;

/**
 * The controls of the "ArcTest" example: the start angle and the extent, and the buttons that
 * draw the arc filled or as an outline.
 */
public class ArcControls extends Panel implements ActionListener {
    private final ArcCanvas canvas;
    private final TextField start = new TextField("0", 4);
    private final TextField extent = new TextField("45", 4);

    public ArcControls(ArcCanvas canvas) {
        this.canvas = canvas;
        setLayout(new FlowLayout());
        add(new Label("Start:"));
        add(start);
        add(new Label("Extent:"));
        add(extent);
        Button fill = new Button("Fill");
        Button draw = new Button("Draw");
        fill.addActionListener(this);
        draw.addActionListener(this);
        add(fill);
        add(draw);
    }

    public void actionPerformed(ActionEvent event) {
        canvas.setArc(number(start, canvas.getStartAngle()), number(extent, canvas.getExtent()),
                      "Fill".equals(event.getActionCommand()));
    }

    private static int number(TextField field, int fallback) {
        try {
            return Integer.parseInt(field.getText().trim());
        } catch (NumberFormatException e) {
            field.setText(Integer.toString(fallback));
            return fallback;
        }
    }
}
