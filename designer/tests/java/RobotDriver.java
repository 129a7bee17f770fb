import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.io.File;
import javax.imageio.ImageIO;

/**
 * A user at the test display: "click x y", "drag x1 y1 x2 y2", "key NAME" (a KeyEvent.VK_ name)
 * and "capture x y width height file.png".
 */
public class RobotDriver {
    public static void main(String[] args) throws Exception {
        Robot robot = new Robot();
        robot.setAutoDelay(40);
        switch (args[0]) {
        case "click":
            robot.mouseMove(number(args[1]), number(args[2]));
            robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
            robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
            break;
        case "drag": {
            int x1 = number(args[1]), y1 = number(args[2]), x2 = number(args[3]), y2 = number(args[4]);
            robot.mouseMove(x1, y1);
            robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
            for (int step = 1; step <= 8; step++)
                robot.mouseMove(x1 + (x2 - x1) * step / 8, y1 + (y2 - y1) * step / 8);
            robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
            break;
        }
        case "key": {
            int code = KeyEvent.class.getField("VK_" + args[1]).getInt(null);
            robot.keyPress(code);
            robot.keyRelease(code);
            break;
        }
        case "capture":
            ImageIO.write(robot.createScreenCapture(new Rectangle(number(args[1]), number(args[2]), number(args[3]),
                                                                  number(args[4]))), "png", new File(args[5]));
            break;
        default:
            throw new IllegalArgumentException(args[0]);
        }
        robot.waitForIdle();
        System.exit(0);
    }

    private static int number(String text) {
        return Integer.parseInt(text);
    }
}
