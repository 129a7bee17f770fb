package sun.demo.test;

import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.io.Serializable;

/**
 * A bean with one property of each common kind (text, whole number, floating number, truth
 * value, colour), which it shows; for trying out how a designer edits and stores properties.
 */
public class BridgeTester extends Canvas implements Serializable {
    private static final long serialVersionUID = 1L;

    private String stringValue = "text";
    private int intValue = 42;
    private double doubleValue = 3.5;
    private boolean booleanValue = true;
    private Color colorValue = Color.blue;

    public BridgeTester() {
        setBackground(Color.white);
    }

    public String getStringValue() { return stringValue; }
    public void setStringValue(String value) { stringValue = value; repaint(); }
    public int getIntValue() { return intValue; }
    public void setIntValue(int value) { intValue = value; repaint(); }
    public double getDoubleValue() { return doubleValue; }
    public void setDoubleValue(double value) { doubleValue = value; repaint(); }
    public boolean isBooleanValue() { return booleanValue; }
    public void setBooleanValue(boolean value) { booleanValue = value; repaint(); }
    public Color getColorValue() { return colorValue; }
    public void setColorValue(Color value) { colorValue = value; repaint(); }

    public Dimension getPreferredSize() {
        return new Dimension(160, 90);
    }

    public void paint(Graphics g) {
        g.setColor(colorValue);
        g.fillRect(0, 0, 8, getSize().height);
        g.setColor(Color.black);
        int y = 14;
        String[] lines = {
            "string: " + stringValue, "int: " + intValue, "double: " + doubleValue, "boolean: " + booleanValue,
        };
        for (String line : lines) {
            g.drawString(line, 14, y);
            y += 16;
        }
    }
}
