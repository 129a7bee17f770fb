import java.applet.Applet;
import java.awt.*;

/**
 * A greeting in the middle of the applet, in a colour of your choice.
 * Made with the applet assistant of MERIDOLE.
 */
public class Greeting extends Applet
{
   //MERIDOLE Wizard.Cut.Start
   String Text = "Hello, world!";
   Color TextColor = Color.blue;
   //MERIDOLE Wizard.Cut.End

   public void init ()
   {
      setBackground (Color.white);
   }

   public void paint (Graphics g)
   {
      g.setColor (TextColor);
      g.setFont (new Font ("Helvetica", Font.BOLD, 24));
      FontMetrics metrics = g.getFontMetrics ();
      int x = (getSize ().width - metrics.stringWidth (Text)) / 2;
      int y = (getSize ().height + metrics.getAscent () - metrics.getDescent ()) / 2;
      g.drawString (Text, x, y);
   }
}
