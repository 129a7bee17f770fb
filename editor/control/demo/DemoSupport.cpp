#include "DemoSupport.h"

#include "editor/keywords/KeywordTableBuilder.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <map>

std::string demoDataDirectory()
{
    const std::string beside = platform::programPath("DATA");
    if (platform::directoryExists(beside))
        return beside;
    return platform::joinPath(platform::programDirectory(), "../DATA");
}

bool buildDemoKeywordTable()
{
    // The defaults the settings store writes for the four groups.
    static const std::map<std::string, int32_t> defaults = {
        {"G1Color", 0xFF0000}, {"G2Color", 0x8000}, {"G3Color", 0xFF}, {"G4Color", 0xFFFF}};
    return BuildKeywordTable(
        [](const std::string& key, int32_t fallback) {
            const auto found = defaults.find(key);
            return found != defaults.end() ? found->second : (fallback == -1 ? 0 : fallback);
        },
        demoDataDirectory());
}

const char* const SampleApplet = R"(import java.applet.Applet;
import java.awt.*;
import java.awt.event.*;

/* A small applet: counts the clicks on its button. */
// Life cycle of an applet: init start paint stop destroy
public class Counter extends Applet implements ActionListener {
    private Button button;
    private int clicks = 0;
    private boolean shown = false;
    private String title = "Counter";

    public void init() {
        setLayout(new BorderLayout());
        button = new Button("Click me");
        button.addActionListener(this);
        add(button, BorderLayout.SOUTH);
    }

    public void start() {
        showStatus("Counter started");
    }

    public void actionPerformed(ActionEvent event) {
        clicks++;
        shown = true;
        repaint();
    }

    public void paint(Graphics g) {
        Font font = new Font("Dialog", Font.BOLD, 14);
        g.setFont(font);
        g.setColor(Color.blue);
        g.drawString("Clicks: " + String.valueOf(clicks), 20, 40);
        if (shown && clicks > 10) {
            g.drawString("That is enough.", 20, 60);
        } else {
            return;
        }
    }
}
)";
