import java.applet.Applet;
import java.awt.*;

/**
 * A line of text that runs across the applet from right to left, over and over.
 * Made with the applet assistant of MERIDOLE.
 */
public class Ticker extends Applet implements Runnable
{
   //MERIDOLE Wizard.Cut.Start
   String Message = "MERIDOLE - Java made visual";
   int Speed = 40;
   Color Back = Color.white;
   Font TextFont = new Font ("Helvetica", Font.BOLD, 18);
   //MERIDOLE Wizard.Cut.End

   private volatile Thread runner;
   private int position;

   public void init ()
   {
      setBackground (Back);
      // Dark text on a light background, light text on a dark one.
      boolean light = Back.getRed () + Back.getGreen () + Back.getBlue () > 384;
      setForeground (light ? Color.black : Color.white);
      setFont (TextFont);
   }

   public void start ()
   {
      position = getSize ().width;
      runner = new Thread (this);
      runner.start ();
   }

   public void stop ()
   {
      runner = null;
   }

   public void run ()
   {
      Thread me = Thread.currentThread ();
      while (runner == me)
      {
         position -= 2;
         if (position + getFontMetrics (TextFont).stringWidth (Message) < 0)
            position = getSize ().width;
         repaint ();
         try
         {
            Thread.sleep (Math.max (Speed, 1));
         }
         catch (InterruptedException e)
         {
            return;
         }
      }
   }

   public void paint (Graphics g)
   {
      FontMetrics metrics = g.getFontMetrics ();
      int y = (getSize ().height + metrics.getAscent () - metrics.getDescent ()) / 2;
      g.drawString (Message, position, y);
   }
}
