package sun.demo.jelly;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.beans.PropertyChangeListener;
import java.beans.PropertyChangeSupport;
import java.io.Serializable;

/**
 * A jelly bean: an oval in its colour with a shine, and a price. Changing the colour or the
 * price tells the registered property-change listeners.
 */
public class JellyBean extends Canvas implements Serializable {
    private static final long serialVersionUID = 1L;

    private final PropertyChangeSupport changes = new PropertyChangeSupport(this);
    private Color color = Color.orange;
    private int priceInCents = 2;

    public JellyBean() {
        setSize(60, 40);
    }

    public Color getColor() {
        return color;
    }

    public void setColor(Color color) {
        Color old = this.color;
        this.color = color;
        changes.firePropertyChange("color", old, color);
        repaint();
    }

    public int getPriceInCents() {
        return priceInCents;
    }

    public void setPriceInCents(int priceInCents) {
        int old = this.priceInCents;
        this.priceInCents = priceInCents;
        changes.firePropertyChange("priceInCents", old, priceInCents);
    }

    public void addPropertyChangeListener(PropertyChangeListener listener) {
        changes.addPropertyChangeListener(listener);
    }

    public void removePropertyChangeListener(PropertyChangeListener listener) {
        changes.removePropertyChangeListener(listener);
    }

    public Dimension getPreferredSize() {
        return new Dimension(60, 40);
    }

    public void paint(Graphics g) {
        Dimension size = getSize();
        g.setColor(color);
        g.fillOval(2, 2, size.width - 4, size.height - 4);
        g.setColor(Color.white);
        g.fillOval(size.width / 4, size.height / 5, size.width / 5, size.height / 6);
        g.setColor(Color.black);
        g.drawOval(2, 2, size.width - 4, size.height - 4);
    }
}
