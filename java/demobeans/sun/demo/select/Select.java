package sun.demo.select;

import java.awt.BorderLayout;
import java.awt.Choice;
import java.awt.Label;
import java.awt.Panel;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.io.Serializable;

/**
 * A labelled choice: the items are a property given as one text with the items separated by
 * commas; the selected item is a property too.
 */
public class Select extends Panel implements Serializable, ItemListener {
    private static final long serialVersionUID = 1L;

    private final Label caption = new Label("Select:");
    private final Choice choice = new Choice();
    private String items = "";

    public Select() {
        setLayout(new BorderLayout());
        add("West", caption);
        add("Center", choice);
        choice.addItemListener(this);
        setItems("one,two,three");
    }

    public String getCaption() {
        return caption.getText();
    }

    public void setCaption(String text) {
        caption.setText(text);
    }

    public String getItems() {
        return items;
    }

    public void setItems(String items) {
        this.items = items == null ? "" : items;
        choice.removeAll();
        for (String item : this.items.split(",")) {
            if (!item.trim().isEmpty())
                choice.add(item.trim());
        }
    }

    public String getSelectedItem() {
        return choice.getSelectedItem();
    }

    public void setSelectedItem(String item) {
        choice.select(item);
    }

    public void itemStateChanged(ItemEvent event) {
        repaint();
    }
}
