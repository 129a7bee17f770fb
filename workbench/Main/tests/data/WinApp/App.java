import java.awt.*;
import java.lang.*;
// Grüße aus Windows
public class App extends java.applet.Applet
{
   public void init()
   {
   }
}
