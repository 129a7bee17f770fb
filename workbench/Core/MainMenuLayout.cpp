/*
 * Holds the main window's menus, its speed buttons and their German and English texts as constant
 * tables. The tables are joined by component name: a menu row names its parent, a button row the
 * command it runs, and a text row the component it relabels. CommandRouter looks handlers up by
 * such names too, so a name changed here must also change in the handler tables, or its run
 * answers false. Row order matters in the menu and text tables, which have no position column. The
 * accessors at the end hand out views into the tables and copy nothing.
 */
#include "workbench/Core/MainMenuLayout.h"

namespace workbench::MainMenuLayout {

namespace {

// Stands in the sixth column of kMenuItems. A hidden item still has its full row, with name,
// parent and caption, so code can find it by name and show it later; the Histline row and the five
// History rows after it start this way. A hidden menu does not need hidden children: Bearbeiten1
// carries H, while the items under it carry false.
constexpr bool H = true;   // hidden
// Stands in the seventh column of kMenuItems. H and D are both plain true, so the compiler cannot
// notice one standing in the other's column: a row ending in "false, D" starts visible but
// disabled, one ending in "H, false" starts hidden but enabled. The flag column of kSpeedButtons
// has the opposite sense, where true means enabled, so a flag must not be carried from one table
// to the other unchanged.
constexpr bool D = true;   // disabled

// Joins a caption and a key name into one string literal, with a run of spaces between them:
// "&Compilieren" and "Strg+F9" become one caption that shows both. The joining is done by the
// compiler on adjacent literals, so both arguments must be literals; a variable or a nullptr does
// not compile. The key name is display text only and binds no key. The macro is undefined again
// right after the menu table, so it cannot be used in the tables below.
#define KEYED(caption, key) caption "        " key

// Columns: name, parent, caption, hint, shortcut, hidden, disabled. A null parent makes a
// top-level menu, and a null caption marks a row without text between groups of items. A parent's
// row stands before its children's, so one pass from top to bottom can build the tree; new rows
// should keep to that. Each shortcut occurs once in the table: Ctrl+F9 belongs to Compilieren4 in
// the Standalone menu, while Compilieren1 in the Applet menu only shows "Strg+F9" in its caption.
// Giving the second item the key as well would make it ambiguous.
const MenuItemEntry kMenuItems[] = {
    // File
    {"FileMenu", nullptr, "&Datei", nullptr, nullptr, false, false},
    {"FileNewItem", "FileMenu", "&Neu", "Eine neue Datei erzeugen", nullptr, false, false},
    {"FileOpenItem", "FileMenu", "Ö&ffnen...", "Eine bestehende Datei öffnen", nullptr, false, false},
    {"N1", "FileMenu", nullptr, nullptr, nullptr, false, false},
    {"Speichern1", "FileMenu", "&Speichern", "Aktuelle Datei speichern", "Ctrl+S", false, false},
    {"SpeichernUnter1", "FileMenu", "Speichern &Unter...", "Aktuelle Datei unter neuem Namen speichern", nullptr, false, false},
    {"Schlieen1", "FileMenu", "Schlie&ßen", nullptr, nullptr, false, false},
    {"Allesschlieen1", "FileMenu", "&Alles schließen", "Alle Editorfenster schließen.", nullptr, false, false},
    {"N7", "FileMenu", nullptr, nullptr, nullptr, false, false},
    {"Drucken1", "FileMenu", "&Drucken", "Aktuelle Datei drucken", nullptr, false, false},
    {"Druckereinrichtung1", "FileMenu", "Drucker&einrichtung...", "Druckereinrichtung ändern", nullptr, false, false},
    {"N4", "FileMenu", nullptr, nullptr, nullptr, false, false},
    {"FileExitItem", "FileMenu", "&Beenden", "Diese Anwendung beenden", nullptr, false, false},
    {"Histline", "FileMenu", nullptr, nullptr, nullptr, H, false},
    {"History1", "FileMenu", "&1. History", nullptr, nullptr, H, false},
    {"History2", "FileMenu", "&2. History", nullptr, nullptr, H, false},
    {"History3", "FileMenu", "&3. History", nullptr, nullptr, H, false},
    {"History4", "FileMenu", "&4. History", nullptr, nullptr, H, false},
    {"History5", "FileMenu", "&5. History", nullptr, nullptr, H, false},

    // Project
    {"Projekt1", nullptr, "&Projekt", nullptr, nullptr, false, false},
    {"New1", "Projekt1", "&Neu...", "Erzeugt ein neues Project.", nullptr, false, false},
    {"Open1", "Projekt1", "Oe&ffnen...", "Bestehendes Projekt öffnen.", nullptr, false, false},
    {"Hinzufgen1", "Projekt1", "&Hinzufügen", "Fügt dem Projekt eine neue Datei hinzu.", nullptr, false, false},
    {"Filehinzufgen1", "Projekt1", "&Datei hinzufügen", "Fügt dem Projekt eine bestehende Datei hinzu.", nullptr, false, false},
    {"Entfernen1", "Projekt1", "&Entfernen", "Entfernt eine Datei aus dem Projekt.", nullptr, false, false},
    {"Save1", "Projekt1", "&Speichern", "Speichert alle Dateien im  Projekt.", nullptr, false, false},
    {"Speichernunter2", "Projekt1", "Speichern un&ter", nullptr, nullptr, false, false},
    {"Close1", "Projekt1", "Schlie&ßen", "Schließt das Projekt.", nullptr, false, false},
    {"N9", "Projekt1", nullptr, nullptr, nullptr, false, false},
    {"Overview1", "Projekt1", "&Uebersicht", "Zeigt eine Uebersicht ueber alle Projektdateien.", nullptr, false, false},

    // Edit
    {"Bearbeiten1", nullptr, "&Bearbeiten", nullptr, nullptr, H, false},
    {"Ausschneiden1", "Bearbeiten1", "&Ausschneiden", "Markierten Text in die Zwischenablage kopieren und ausschneiden.", "Ctrl+X", false, false},
    {"Lschen1", "Bearbeiten1", "&Löschen", "Markierten Text löschen", "Ctrl+Del", false, false},
    {"Kopieren1", "Bearbeiten1", "&Kopieren", "Markierten Text in die Zwischenablage kopieren.", "Ctrl+C", false, false},
    {"Einfgen1", "Bearbeiten1", "&Einfügen", "Inhalt der Zwischenablage an der Cursorposition einfügen.", "Ctrl+V", false, false},
    {"N6", "Bearbeiten1", nullptr, nullptr, nullptr, false, false},
    {"Sourcecodeformatieren1", "Bearbeiten1", "&Sourcecode formatieren", "Sourcecode in abschnitte formatieren.", nullptr, false, false},

    // Search
    {"Suchen1", nullptr, "&Suchen", nullptr, nullptr, H, false},
    {"Suchen2", "Suchen1", "&Suchen...", nullptr, "Ctrl+F", false, false},
    {"Weitersuchen1", "Suchen1", "&Weitersuchen", nullptr, "F3", false, false},
    {"Ersetzen1", "Suchen1", "&Ersetzen...", nullptr, "Ctrl+R", false, false},
    {"N5", "Suchen1", nullptr, nullptr, nullptr, false, false},
    {"Lesezeichensetzen1", "Suchen1", "&Lesezeichen setzen", "Lesezeichen setzen", nullptr, false, false},
    {"GehezuLesezeichen1", "Suchen1", "&Gehe zu Lesezeichen", nullptr, nullptr, false, false},

    // Applet: the key names stand in the captions; the items have no shortcut of their own.
    {"Applet1", nullptr, "&Applet", nullptr, nullptr, H, false},
    {"Compilieren1", "Applet1", KEYED("&Compilieren", "Strg+F9"), nullptr, nullptr, false, false},
    {"Createhfile1", "Applet1", "Create *.&h file", nullptr, nullptr, false, false},
    {"Anzeigen1", "Applet1", KEYED("&Anzeigen", "Umsch+F9"), nullptr, nullptr, false, false},
    {"Start4", "Applet1", "&Start (im Browser)", nullptr, nullptr, false, false},
    {"N11", "Applet1", nullptr, nullptr, nullptr, false, false},
    {"Run2", "Applet1", KEYED("&Run", "F9"), nullptr, nullptr, false, D},
    {"GesamteAnweisung2", "Applet1", KEYED("Gesamte &Anweisung", "F8"), nullptr, nullptr, false, D},
    {"EinzelneAnweisung1", "Applet1", KEYED("&Einzelne Anweisung", "F7"), nullptr, nullptr, false, D},
    {"AnweisungberspringenF61", "Applet1", KEYED("Anweisung &überspringen", "F6"), nullptr, nullptr, false, D},
    {"GehezumCursor1", "Applet1", KEYED("&Gehe zum Cursor", "F5"), nullptr, nullptr, false, D},
    {"Togglebreakpoint2", "Applet1", KEYED("Haltepunk&t umschalten", "F4"), nullptr, nullptr, false, D},
    {"Clearbreakpoints1", "Applet1", "Halte&punkte löschen", nullptr, nullptr, false, D},
    {"Zurcksetzen1", "Applet1", KEYED("&Zurücksetzen", "Strg+F2"), nullptr, nullptr, false, D},

    // Standalone
    {"Standalone1", nullptr, "&Standalone", nullptr, nullptr, H, false},
    {"Compilieren4", "Standalone1", "&Compilieren", nullptr, "Ctrl+F9", false, false},
    {"Createhfile2", "Standalone1", "Create *.&h file", nullptr, nullptr, false, false},
    {"Start5", "Standalone1", "&Start", nullptr, "Shift+F9", false, false},
    {"N12", "Standalone1", nullptr, nullptr, nullptr, false, false},
    {"Run1", "Standalone1", "&Run", nullptr, "F9", false, false},
    {"GesamteAnweisung1", "Standalone1", "Gesamte &Anweisung", nullptr, "F8", false, false},
    {"EinzelneAnweisung2", "Standalone1", "&Einzelne Anweisung", "(Not implemented yet)", "F7", false, false},
    {"Anweisungberspringen1", "Standalone1", "Anweisung &überspringen", nullptr, "F6", false, false},
    {"GehezumCursor2", "Standalone1", "&Gehe zum Cursor", "(Not implemented yet)", "F5", false, D},
    {"Togglebreakpoint1", "Standalone1", "Haltepunk&t umschalten", nullptr, "F4", false, false},
    {"Clearbreakpoints2", "Standalone1", "Halte&punkte löschen", nullptr, nullptr, false, false},
    {"Zurcksetzen2", "Standalone1", "&Zurücksetzen", nullptr, "Ctrl+F2", false, false},

    // Options
    {"Options1", nullptr, "&Optionen", nullptr, nullptr, false, false},
    {"Allgemeine1", "Options1", "&Allgemeine...", "Allgemeine Optionen...", nullptr, false, false},
    {"Compiler1", "Options1", "&Compiler...", "Compileroptionen einstellen.", nullptr, false, false},
    {"Verzeichnisse1", "Options1", "&Verzeichnisse...", "Von MERIDOLE! verwendete pfade einstellen.", nullptr, false, false},
    {"Farben1", "Options1", "&Farben...", "Farben einstellen.", nullptr, false, false},
    {"Sprache1", "Options1", "&Sprache...", "Sprache auswählen.", nullptr, false, false},
    {"Schriftart1", "Options1", "Schr&iftart...", "Im editor verwendeten Font auswählen.", nullptr, false, false},
    {"Tabs1", "Options1", "&Tabs...", nullptr, nullptr, false, false},
    {"N13", "Options1", nullptr, nullptr, nullptr, false, false},
    {"Deletecomponent1", "Options1", "&Remove component", nullptr, nullptr, false, false},
    {"N14", "Options1", nullptr, nullptr, nullptr, false, false},
    {"ShowQNServerinterface1", "Options1", "Show QNServer log", nullptr, nullptr, false, false},

    // Window
    {"Fenster1", nullptr, "&Fenster", nullptr, nullptr, H, false},
    {"JAVACOutput1", "Fenster1", "JAVAC Out&put", nullptr, nullptr, false, false},
    {"Inspector1", "Fenster1", "Inspecto&r", nullptr, nullptr, false, false},
    {"Watch1", "Fenster1", "Debugger über&wachen", nullptr, nullptr, false, false},
    {"Preprocessoroutput1", "Fenster1", "&Preprocessor output", nullptr, nullptr, false, false},
    {"N8", "Fenster1", nullptr, nullptr, nullptr, false, false},
    {"Symboleanordnen1", "Fenster1", "&Symbole anordnen", "Alle Symbole anordnen", nullptr, false, false},
    {"N10", "Fenster1", nullptr, nullptr, nullptr, false, false},
    {"ASCIITable1", "Fenster1", "&A - ASCII Table", nullptr, nullptr, H, false},
    {"Bookmarks1", "Fenster1", "&B - Bookmarks", nullptr, nullptr, H, false},
    {"AEditors1", "Fenster1", "&C - Editors", nullptr, nullptr, H, false},
    {"Findprocedure1", "Fenster1", "&D - Find procedure", nullptr, nullptr, H, false},
    {"Ghostwriter2", "Fenster1", "&E - Ghostwriter", nullptr, nullptr, H, false},
    {"Inspector2", "Fenster1", "&F - Inspector", nullptr, nullptr, H, false},
    {"Output1", "Fenster1", "&G - Output", nullptr, nullptr, H, false},
    {"Projectoverview1", "Fenster1", "&H - Project overview", nullptr, nullptr, H, false},

    // Tools
    {"Tools1", nullptr, "&Tools", nullptr, nullptr, false, false},
    {"Netscape1", "Tools1", "&Browser...", "Internet Browser starten.", nullptr, false, false},
    {"ASCIITabelle1", "Tools1", "&ASCII Tabelle...", "ASCII Tabelle anzeigen.", nullptr, false, false},
    {"Lesezeichen1", "Tools1", "&Lesezeichen...", "Lesezeichen anzeigen.", nullptr, false, false},
    {"FindeProzedur1", "Tools1", "&Finde Prozedur...", "Liste der gefundenen Prozeduren anzeigen und nach auswahl anzeigen.", nullptr, false, false},
    {"Ghostwriter1", "Tools1", "&Ghostwriter...", nullptr, nullptr, false, false},
    {"Appletwizard1", "Tools1", "Applet A&ssistent...", "Starte Applet Assistent", nullptr, false, false},

    // Add-ons
    {"Addons1", nullptr, "&Vesks", nullptr, nullptr, false, false},
    {"Tovrine1", "Addons1", "&Tovrine - the scroller Vesk", nullptr, nullptr, false, false},

    // Help
    {"HelpMenu1", nullptr, "&Hilfe", nullptr, nullptr, false, false},
    {"HelpContentsItem", "HelpMenu1", "&Inhalt", "Inhaltsübersicht der Hilfe anzeigen", nullptr, false, false},
    {"MERIDOLEHelp1", "HelpMenu1", "M&eridole Help", nullptr, nullptr, false, false},
    {"Tipsandtricks1", "HelpMenu1", "&Tips and tricks...", nullptr, nullptr, false, false},
    {"Whatsnew1", "HelpMenu1", "&What's new?", nullptr, nullptr, false, false},
    {"N3", "HelpMenu1", nullptr, nullptr, nullptr, false, false},
    {"WWW1", "HelpMenu1", "WWW-Connect", nullptr, nullptr, false, false},
    {"N2", "HelpMenu1", nullptr, nullptr, nullptr, false, false},
    {"HelpAboutItem", "HelpMenu1", "Inf&o...", "Programminformationen anzeigen", nullptr, false, false},
    {"plomeEgg1", "HelpMenu1", "plomeEgg", nullptr, "Shift+Alt+Backspace", H, false},
};

#undef KEYED

// Columns: name, panel, place, hint, picture, enabled, command. Places count from 0 within a
// panel, up to 5 on Panel1 and up to 20 on each palette page. The numbers in the names do not
// follow them: place 1 of Visuals is SpeedButton46. Rows with null hint, picture and command still
// hold their place, so SpeedButton21 stays at 19 behind six such rows. A command is a menu item's
// name or the button's own name. The enabled flag is the button's alone: SpeedButton2 starts
// disabled, although the menu row of its command Speichern1 is not.
const SpeedButtonEntry kSpeedButtons[] = {
    // Panel1, left of the palette page control: new, open, compile above; close, save, start below.
    {"SpeedButton42", "Panel1", 0, "Datei Neu", "new", true, "FileNewItem"},
    {"SpeedButton1", "Panel1", 1, "Datei öffnen", "open", true, "FileOpenItem"},
    {"SpeedButton44", "Panel1", 2, "Compilieren", "compile", false, "Compilieren1"},
    {"SpeedButton3", "Panel1", 3, "Datei schließen", "close", false, "Schlieen1"},
    {"SpeedButton2", "Panel1", 4, "Datei speichern", "save", false, "Speichern1"},
    {"SpeedButton45", "Panel1", 5, "Starten", "start", false, "Anzeigen1"},

    // Shortcuts
    {"SpeedButton5", "Shortcuts", 0, "Compiler Output", "output", false, "JAVACOutput1"},
    {"SpeedButton43", "Shortcuts", 1, "ASCII-Tabelle", "ascii", true, "ASCIITabelle1"},
    {"SpeedButton6", "Shortcuts", 2, "Bearbeiten | Ausschneiden", "cut", false, "Ausschneiden1"},
    {"SpeedButton7", "Shortcuts", 3, "Bearbeiten | Kopieren", "copy", false, "Kopieren1"},
    {"SpeedButton8", "Shortcuts", 4, "Bearbeiten | Einfügen", "paste", false, "Einfgen1"},
    {"SpeedButton9", "Shortcuts", 5, "Suchen...", "search", false, "Suchen2"},
    {"SpeedButton10", "Shortcuts", 6, "Weitersuchen", "searchagain", false, "Weitersuchen1"},
    {"SpeedButton11", "Shortcuts", 7, nullptr, nullptr, true, nullptr},
    {"SpeedButton12", "Shortcuts", 8, nullptr, nullptr, true, nullptr},
    {"SpeedButton13", "Shortcuts", 9, "Lesezeichen setzten", "setbookmark", false, "Lesezeichensetzen1"},
    {"SpeedButton14", "Shortcuts", 10, "Liste der Lesezeichen anzeigen und nach auswahl anzeigen.", "bookmarks", false, "Lesezeichen1"},
    {"SpeedButton15", "Shortcuts", 11, "Finde Prozedur...", "findprocedure", false, "FindeProzedur1"},
    {"SpeedButton16", "Shortcuts", 12, "Ghostwriter...", "ghostwriter", true, "Ghostwriter1"},
    {"SpeedButton17", "Shortcuts", 13, nullptr, nullptr, true, nullptr},
    {"SpeedButton18", "Shortcuts", 14, nullptr, nullptr, true, nullptr},
    {"SpeedButton19", "Shortcuts", 15, nullptr, nullptr, true, nullptr},
    {"SpeedButton20", "Shortcuts", 16, nullptr, nullptr, true, nullptr},
    {"SpeedButton68", "Shortcuts", 17, nullptr, nullptr, true, nullptr},
    {"SpeedButton69", "Shortcuts", 18, nullptr, nullptr, true, nullptr},
    {"SpeedButton21", "Shortcuts", 19, "Hilfe Inhalt", "help", true, "HelpContentsItem"},
    {"SpeedButton22", "Shortcuts", 20, "MERIDOLE! Beenden", "exit", true, "FileExitItem"},

    // Applets: the example programs
    {"SpeedButton23", "Applets", 0, "Beispiel: Tic Tac Toe", "tictactoe", true, "SpeedButton23"},
    {"SpeedButton24", "Applets", 1, "Beispiel: Blink", "blink", true, "SpeedButton24"},
    {"SpeedButton25", "Applets", 2, "Applet: Chart", "chart", true, "SpeedButton25"},
    {"SpeedButton26", "Applets", 3, "Applet: Colors", "colors", true, "SpeedButton26"},
    {"SpeedButton27", "Applets", 4, "Applet: Draw", "draw", true, "SpeedButton27"},
    {"SpeedButton28", "Applets", 5, "Applet: ArcTest", "arctest", true, "SpeedButton28"},
    {"SpeedButton29", "Applets", 6, nullptr, "mousetrack", true, "SpeedButton29"},
    {"SpeedButton30", "Applets", 7, nullptr, nullptr, true, nullptr},
    {"SpeedButton31", "Applets", 8, nullptr, nullptr, true, nullptr},
    {"SpeedButton32", "Applets", 9, nullptr, nullptr, true, nullptr},
    {"SpeedButton33", "Applets", 10, nullptr, nullptr, true, nullptr},
    {"SpeedButton34", "Applets", 11, nullptr, nullptr, true, nullptr},
    {"SpeedButton35", "Applets", 12, nullptr, nullptr, true, nullptr},
    {"SpeedButton36", "Applets", 13, nullptr, nullptr, true, nullptr},
    {"SpeedButton37", "Applets", 14, nullptr, nullptr, true, nullptr},
    {"SpeedButton38", "Applets", 15, nullptr, nullptr, true, nullptr},
    {"SpeedButton39", "Applets", 16, nullptr, nullptr, true, nullptr},
    {"SpeedButton40", "Applets", 17, nullptr, nullptr, true, nullptr},
    {"SpeedButton41", "Applets", 18, nullptr, nullptr, true, nullptr},
    {"SpeedButton66", "Applets", 19, nullptr, nullptr, true, nullptr},
    {"SpeedButton67", "Applets", 20, nullptr, nullptr, true, nullptr},

    // Visuals: the component buttons of the visual designer, disabled until a project is open.
    {"SpeedButton4", "Visuals", 0, "Label", "Label", false, "SpeedButton4"},
    {"SpeedButton46", "Visuals", 1, "Button", "Button", false, "SpeedButton46"},
    {"SpeedButton58", "Visuals", 2, "Checkbox", "Checkbox", false, "SpeedButton58"},
    {"SpeedButton55", "Visuals", 3, "CheckboxGroup", "CheckboxGroup", false, "SpeedButton55"},
    {"SpeedButton54", "Visuals", 4, "TextField", "TextField", false, "SpeedButton54"},
    {"SpeedButton53", "Visuals", 5, "TextArea", "TextArea", false, "SpeedButton53"},
    {"SpeedButton47", "Visuals", 6, "FileDialog", "FileDialog", false, "SpeedButton47"},
    {"SpeedButton59", "Visuals", 7, "List", "List", false, "SpeedButton59"},
    {"SpeedButton57", "Visuals", 8, "MessageFrame", "MessageFrame", false, "SpeedButton57"},
    {"SpeedButton60", "Visuals", 9, "Image", "Image", false, "SpeedButton60"},
    {"SpeedButton56", "Visuals", 10, "Popup Menu", "PopupMenu", false, "SpeedButton56"},
    {"SpeedButton61", "Visuals", 11, "Frame", "Frame", false, "SpeedButton61"},
    {"SpeedButton49", "Visuals", 12, "MenuBar", "MenuBar", false, "SpeedButton49"},
    {"SpeedButton48", "Visuals", 13, "Polygon", "Polygon", false, "SpeedButton48"},
    {"SpeedButton52", "Visuals", 14, "Rectangle", "Rectangle", false, "SpeedButton52"},
    {"SpeedButton62", "Visuals", 15, "Scrollbar", "Scrollbar", false, "SpeedButton62"},
    {"SpeedButton51", "Visuals", 16, "Line", "Line", false, "SpeedButton51"},
    {"SpeedButton63", "Visuals", 17, "FindDialog", "FindDialog", false, "SpeedButton63"},
    {"SpeedButton64", "Visuals", 18, "MediaTracker", "MediaTracker", false, "SpeedButton64"},
    {"SpeedButton50", "Visuals", 19, nullptr, nullptr, false, nullptr},
    {"SpeedButton65", "Visuals", 20, nullptr, nullptr, false, nullptr},
};

// Columns: name, German caption and hint, English caption and hint. Null gives no text for that
// column, and a row has either both languages of a text or neither, so a switch works in both
// directions. "@Name" takes the hint of another component: Ausschneiden1 gets "Edit : cut" in
// English through "@SpeedButton6". Such a reference points back to an earlier row holding a plain
// hint, so keep that order when moving rows. The German texts differ in places from kMenuItems:
// Compilieren1 loses the key name in its caption here. A wording may therefore need changing in
// both tables.
const LanguageTexts kLanguageTexts[] = {
    // Menus of the main menu bar
    {"FileMenu", "&Datei", nullptr, "&File", nullptr},
    {"Projekt1", "&Projekt", nullptr, "&Project", nullptr},
    {"Bearbeiten1", "&Bearbeiten", nullptr, "&Edit", nullptr},
    {"Suchen1", "&Suchen", nullptr, "&Search", nullptr},
    {"Options1", "&Optionen", nullptr, "&Options", nullptr},
    {"Fenster1", "&Fenster", nullptr, "&Window", nullptr},
    {"HelpMenu1", "&Hilfe", nullptr, "&Help", nullptr},

    // Speed buttons first: menu items take some of their hints.
    {"SpeedButton3", nullptr, "Aktuelle Datei im Editor schließen.", nullptr, "Close editor file."},
    {"SpeedButton2", nullptr, "Aktuelle Datei im Editor speichern.", nullptr, "Save editor-file"},
    {"SpeedButton44", nullptr, "Compilieren.", nullptr, "Compile JAVA file."},
    {"SpeedButton45", nullptr, "Compilieren und Anzeigen/Starten.", nullptr, "View Applet in AppletViewer."},
    {"SpeedButton5", nullptr, "JAVA-Compiler fehlermeldungen anzeigen.", nullptr, "Show JAVA-Compiler output list"},
    {"SpeedButton6", nullptr, "Markierten Text Ausschneiden und in die Zwischenablage kopieren.", nullptr, "Edit : cut"},
    {"SpeedButton7", nullptr, "Markierten Text in die Zwischenablage kopieren.", nullptr, "Edit : copy"},
    {"SpeedButton8", nullptr, "Text aus der Zwischenablage an die aktuelle Cursorposition einfügen.", nullptr, "Edit : paste"},
    {"SpeedButton9", nullptr, "Suchen...", nullptr, "Search..."},
    {"SpeedButton10", nullptr, "Weitersuchen.", nullptr, "Search again."},
    {"SpeedButton11", nullptr, "Fenster nebeneinander anordnen.", nullptr, "Windows : tile"},
    {"SpeedButton12", nullptr, "Fenster hintereinander anordnen.", nullptr, "Windows : cascade"},
    {"SpeedButton13", nullptr, "An der aktuellen Cursorposition Lesezeichen setzen.", nullptr, "Set bookmark"},
    {"SpeedButton14", nullptr, "Zu Lesezeichen im Quelltext springen.", nullptr, "Goto bookmark"},
    {"SpeedButton23", nullptr, "Beispiel: Tic Tac Toe", nullptr, "Example: Tic Tac Toe"},
    {"SpeedButton24", nullptr, "Beispiel: Blink", nullptr, "Example: Blink"},

    // File
    {"FileNewItem", "&Neu", "Neue JAVA-Quelldatei erzeugen.", "&New", "New File"},
    {"FileOpenItem", "Ö&ffnen", "Datei im Editor öffnen.", "&Open", "Open file in editor"},
    {"Speichern1", "&Speichern", "Aktuelle Datei im Editor mit momentanem Namen speichern.", "&Save", "Save file in editor with current name."},
    {"SpeichernUnter1", "Speichern &unter", "Aktuelle Datei im Editor unter neuem Namen speichern.", "Save &as", "Save file in editor with new filename"},
    {"Schlieen1", "Schlie&ßen", "Aktuelle Datei im Editor schließen.", "&Close", "Close file in editor"},
    {"Allesschlieen1", "&Alles schließen", "Alle im Editor geöffneten Dateien schließen.", "C&lose all", "Close all open files."},
    {"Drucken1", "&Drucken", "Aktuelle Datei im Editor drucken.", "&Print", "Print file in editor"},
    {"Druckereinrichtung1", "Drucker &einrichten", "Drucker einrichten.", "&Setup printer", "Setup printer"},
    {"FileExitItem", "&Beenden", "MERIDOLE! Beenden.", "&Exit", "Exit MERIDOLE!"},

    // Edit and search
    {"Ausschneiden1", "&Ausschneiden", "@SpeedButton6", "Cu&t", "@SpeedButton6"},
    {"Lschen1", "&Löschen", "Markierter Abschnitt wird gelöscht.", "&Delete", "Delete hightlighted section."},
    {"Kopieren1", "&Kopieren", "@SpeedButton7", "&Copy", "@SpeedButton7"},
    {"Einfgen1", "&Einfügen", "@SpeedButton8", "&Paste", "@SpeedButton8"},
    {"Sourcecodeformatieren1", "&Sourcecode formatieren", "Der aktuelle Sourcecode wird übersichtlich formatiert.", "Format &sourcecode", "Format current sourcecode."},
    {"Suchen2", "&Suchen", "@SpeedButton9", "&Search", "@SpeedButton9"},
    {"Weitersuchen1", "&Weitersuchen", "@SpeedButton10", "Search &again", "@SpeedButton10"},
    {"Ersetzen1", "&Ersetzen", "Suchen und ersetzen.", "&Replace", "Search and replace by..."},
    {"Lesezeichensetzen1", "&Lesezeichen setzen", "@SpeedButton13", "Set &bookmark", "@SpeedButton13"},
    {"GehezuLesezeichen1", "&Gehe zu Lesezeichen", "@SpeedButton14", "&Goto bookmark", "@SpeedButton14"},

    // Project
    {"New1", "&Neu...", "Erzeugt ein neues Projekt und startet Visual.", "&New...", "Creates a new project."},
    {"Open1", "Ö&ffnen...", "Öffnet ein existierendes Projekt im Editor und startet Visual.", "&Open...", "Opens an existing project."},
    {"Hinzufgen1", "&Hinzufügen...", "Fügt dem Projekt eine neue Datei hinzu.", "&Add", "Adds a new file to the project."},
    {"Filehinzufgen1", "&Datei hinzufügen...", "Fügt dem Projekt eine existierende Datei hinzu.", "Add &file...", "Adds an existing file to the project."},
    {"Entfernen1", "&Entfernen", "Entfernt die aktuelle Datei im Editor aus dem Projekt und schließt diese.", "&Remove", "Removes a file from the project."},
    {"Save1", "&Speichern", "Speichert das Projekt und alle geänderten Dateien.", "&Save", "Saves all projectfiles."},
    {"Speichernunter2", "Speichern un&ter", "Projekt unter neuem Namen speichern.", "Save &as", "Save project with new name."},
    {"Close1", "Schlie&ßen", "Schließt das Projekt und alle seine Dateien.", "&Close", "Close the project."},
    {"Overview1", "&Uebersicht", "Zeigt eine Projektübersicht.", "&Overview", "Shows an overview of all projectfiles."},

    // Applet and Standalone
    {"Compilieren1", "&Compilieren", "Aktuelle Datei im Editor compilieren.", "&Compile", "Compile file in editor."},
    {"Compilieren4", "&Compilieren", "Aktuelle Datei im Editor compilieren.", "&Compile", "Compile file in editor."},
    {"Anzeigen1", "&Anzeigen", "Compiliert die aktuelle Datei und zeigt das Applet im Appletviewer.", "&View", "Compile file in editor and view in Appletviewer."},
    {"Start4", "Start (in &Browser)", "Compiliert und startet die aktuelle Datei im Browser/führt ausführung fort.", "&Run (in Browser)", "Compile file in editor and view in Browser."},
    {"Start5", "&Start", "Compiliert die aktuelle Datei und führt sie als Standalone aus.", "&Start", "Compile file in editor and execute standalone."},
    {"Run2", "Starte &Debugger", "Compiliert die aktuelle Datei und führt sie mit dem Debugger aus.", "Run &debugger", "Compile file in editor and run in debugger."},
    {"Run1", "Starte &Debugger", "Compiliert die aktuelle Datei und führt sie mit dem Debugger aus/führt ausführung fort.", "Run &debugger", "Compile file in editor and run in debugger."},
    {"GesamteAnweisung2", "Gesamte &Anweisung", "Führt die aktuelle Zeile komplett im Debugger aus.", "&Complete step", "Debugger executes current line."},
    {"GesamteAnweisung1", "Gesamte &Anweisung", "Führt die aktuelle Zeile komplett im Debugger aus.", "&Complete step", "Debugger executes current lnie."},
    {"EinzelneAnweisung1", "&Einzelne Anweisung", "Debugger führt nächste Programmzeile aus und springt ggf. zu Unterfunktionen.", "Single &step", "Debugger executes current line and jumps to involved funcitons if necessary."},
    {"EinzelneAnweisung2", "&Einzelne Anweisung", "Debugger führt nächste Programmzeile aus und springt ggf. zu Unterfunktionen.", "Single &step", "Debugger executes current line and jumps to involved functions if necessary."},
    {"AnweisungberspringenF61", "Anweisung &überspringen", "Debugger überspringt die aktuelle Programmzeile.", "S&kip", "Deugger skips current line."},
    {"Anweisungberspringen1", "Anweisung &überspringen", "Debugger überspringt die aktuelle Programmzeile.", "Sk&ip", "Debugger skips current line."},
    {"GehezumCursor1", "&Gehe zum Cursor", "Programm wird bis zur aktuellen Cursorposition ausgeführt und dann angehalten.", "&Goto cursor", "Debugger executes program up to cursor-position."},
    {"GehezumCursor2", "&Gehe zum Cursor", "Programm wird bis zur aktuellen Cursorposition ausgeführt und dann angehalten.", "&Goto cursor", "Debugger executes program up to cursor-position."},
    {"Togglebreakpoint2", "Hal&tetepunkt unschalten", "Haltepunkt setzen/löschen.", "&Toggle breakpoint", "Toggle breakpoint at cursor position."},
    {"Togglebreakpoint1", "Hal&tetepunkt unschalten", "Haltepunkt setzen/löschen.", "&Toggle breakpoint", "Toggle breakpoint at cursor position."},
    {"Clearbreakpoints1", "Halte&punkte löschen", "Alle Haltepunkte in der aktuellen Datei werden gelöscht.", "Clear break&points", "Clear all breakpoints in current file."},
    {"Clearbreakpoints2", "Halte&punkte löschen", "Alle Haltepunkte in der aktuellen Datei werden gelöscht.", "Clear break&points", "Clear all breakpoints in current file."},
    {"Zurcksetzen1", "&Zurücksetzen", "Der Debugger wird zurückgesetzt.", "R&eset", "Reset debugger."},
    {"Zurcksetzen2", "&Zurücksetzen", "Der Debugger wird zurückgesetzt.", "R&eset", "Reset debugger."},

    // Options
    {"Allgemeine1", "&Allgemeine...", "Allgemeine Optionen für MERIDOLE! einstellen.", "&General...", "General options."},
    {"Compiler1", "&Compiler...", "Compiler-Optionen einstellen.", "&Compiler...", "Set compiler-options."},
    {"Verzeichnisse1", "&Verzeichnisse...", "Von MERIDOLE! benötigte Verzeichnisse und Pfade einstellen.", "&Directories...", "Define paths and directories used by MERIDOLE! ."},
    {"Farben1", "&Farben...", "Von MERIDOLE! verwendete Farben einstellen.", "C&olors...", "Choose colours used by MERIDOLE!"},
    {"Sprache1", "&Sprache...", "Gewünschte Sprache einstellen.", "&Language...", "Choose language."},
    {"Schriftart1", "&Zeichensatz...", "Vom Intelligent-Editor verwendeten Zeichensatz einstellen.", "&Font...", "Choose font used by Intelligent Editor."},

    // Window
    {"JAVACOutput1", "JAVAC Out&put", "@SpeedButton5", "&Output", "@SpeedButton5"},
    {"Watch1", "Debugger über&wachen", "Klassen und Symbole überwachen.", "&Watch debugger", "Watch classes and symbols."},
    {"Symboleanordnen1", "&Symbole anordnen", "Symbole neu anordnen.", "&Arrange icons", "Arrange icons"},

    // Tools
    {"Netscape1", nullptr, "Internet-Browser starten.", nullptr, "Start Internet-Browser."},
    {"ASCIITabelle1", "&ASCII Tabelle", "ASCII Tabelle anzeigen.", "&ASCII Table", "Show ASCII Table."},
    {"Lesezeichen1", "&Lesezeichen", "Liste vorhandener Lesezeichen anzeigen.", "&Bookmarks", "Show bookmark-list"},
    {"FindeProzedur1", "&Finde Prozedur...", "Zu aus einer Liste ausgewählten Prozedur im Quelltext springen.", "&Find procedure...", "Choose and goto procedure out of list of detected."},
    {"Appletwizard1", "Applet a&ssistant...", "Applet assistant starten.", "Applet a&ssistant...", "Launch applet assistant"},

    // Help
    {"HelpContentsItem", "&Hilfethemen", "Liste der verfügbaren Hilfethemen anzeigen.", "&Help Topics", "Show Help Topics."},
    {"HelpAboutItem", "&Info", "Einige Informationen über MERIDOLE!.", "&About", "Some informations about MERIDOLE! ."},

    // Speed buttons that take a menu item's new hint.
    {"SpeedButton42", nullptr, "@FileNewItem", nullptr, "@FileNewItem"},
    {"SpeedButton1", nullptr, "@FileOpenItem", nullptr, "@FileOpenItem"},
    {"SpeedButton43", nullptr, "@ASCIITabelle1", nullptr, "@ASCIITabelle1"},
    {"SpeedButton21", nullptr, "@HelpContentsItem", nullptr, "@HelpContentsItem"},
    {"SpeedButton22", nullptr, "@FileExitItem", nullptr, "@FileExitItem"},
};

// The pages of the palette, spelled exactly as in the panel column of kSpeedButtons, since the
// text is the only tie between a page and its buttons. Renaming "Applets" here alone would leave
// its 21 buttons naming a page that is not in the list. Panel1 is not listed because it lies
// beside the page control and not on a page. Names must be compared as text: two equal literals
// need not share an address, so comparing the pointers could fail.
const char* const kPalettePages[] = {"Shortcuts", "Applets", "Visuals"};

} // namespace

// The span takes its length from the array, so a new row needs no count changed anywhere. The
// table has static storage, so the view stays valid while the program runs, but its entries are
// const: whether an item is shown or enabled later has to be kept outside the table. The array
// itself is local to this source file, and other code reaches it through this function.
std::span<const MenuItemEntry> menuItems() { return kMenuItems; }
// Gives the buttons of Panel1 and of the three palette pages in one run, so a caller that fills a
// single page has to pick its rows by the panel column. The place column restarts at 0 for each
// panel and is no index into the span: place 0 occurs four times.
std::span<const SpeedButtonEntry> speedButtons() { return kSpeedButtons; }
// Read the rows from front to back when applying a language, as the "@" references count on the
// rows before them. A component without a row, such as Tools1 or Tabs1, gets no text from here for
// either language, so a lookup by name has to allow for finding nothing.
std::span<const LanguageTexts> languageTexts() { return kLanguageTexts; }
// The element type carries a second const because the array's pointers are themselves constant; a
// span of plain const char* could not be made from it. The order is that of the page groups in
// kSpeedButtons.
std::span<const char* const> palettePages() { return kPalettePages; }

} // namespace workbench::MainMenuLayout
