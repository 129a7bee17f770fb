import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.Choice;
import java.awt.Color;
import java.awt.FlowLayout;
import java.awt.Panel;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;

/**
 * The controls of the "Draw" example: one box per colour and the choice between lines and
 * points.
 */
public class Drawcontrols extends Panel implements ItemListener {
    private static final Color[] COLORS = {Color.black, Color.red, Color.green, Color.blue, Color.magenta};

    private final Drawpanels target;
    private final Checkbox[] boxes = new Checkbox[COLORS.length];
    private final Choice shapes = new Choice();

    public Drawcontrols(Drawpanels target) {
        this.target = target;
        setLayout(new FlowLayout());
        CheckboxGroup group = new CheckboxGroup();
        for (int i = 0; i < COLORS.length; i++) {
            boxes[i] = new Checkbox(null, group, i == 0);
            boxes[i].setBackground(COLORS[i]);
            boxes[i].addItemListener(this);
            add(boxes[i]);
        }
        shapes.add("Lines");
        shapes.add("Points");
        shapes.addItemListener(this);
        add(shapes);
    }

    public void itemStateChanged(ItemEvent event) {
        for (int i = 0; i < boxes.length; i++) {
            if (boxes[i].getState())
                target.setDrawColor(COLORS[i]);
        }
        target.setDrawMode(shapes.getSelectedIndex() == 0 ? Drawpanels.LINES : Drawpanels.POINTS);
    }
}
