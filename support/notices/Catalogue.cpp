#include "notices/Catalogue.h"

#include "notices/MessageIds.h"

namespace notices {

namespace {

// Id, German text, English text. The order is the lookup order.
constexpr CatalogueEntry kTitles[] = {
    {ER_T_ATTENTION, "Achtung!",
     "Attention!"},
    {ER_T_CLOSING, "Schließen...",
     "Closing..."},
    {ER_T_ERROR, "Fehler!",
     "Error!"},
    {ER_T_INFORMATION, "Information:",
     "Information:"},
    {ER_T_PREPARING, "Vorbereitung...",
     "Preparing..."},
    {ER_T_WARNING, "Warnung!",
     "Warning!"},
    {ER_T_OLDERVERSION, "Datei ist eine ältere Version! Warnung!",
     "File is older version! Warning!"},
    {ER_T_TIMEOUT, "Time out fehler!",
     "Time out error!"},
};

constexpr CatalogueEntry kMessages[] = {
    {ER_M_BROWSERNOTFOUND, "HTML-Browser nicht gefunden. Wählen Sie Optionen | Verzeichnisse.",
     "HTML-browser not found. Choose Options | Directories."},
    {ER_M_CANTOPENFILE, "Kann Datei nicht öffnen.",
     "Unable to open file."},
    {ER_M_CREATEDIR, "Directory existiert nicht. Erzeugen?",
     "Directory does not exist. Create?"},
    {ER_M_FILEEXISTS, "Datei existiert bereits. Überschreiben?",
     "File exists. Overwrite?"},
    {ER_M_FINTEMPDIR, "Compilieren einer im Temp-directory gespeicherten Datei wird die Quelldatei überschreiben!",
     "Compiling a file stored in temp-directory will overwrite the source!"},
    {ER_M_HELPNOTFOUND, "Helpfile nicht gefunden.",
     "Helpfile not found."},
    {ER_M_JAVACNOTFOUND, "JAVAC-Compiler nicht gefunden. Wählen Sie Optionen | Verzeichnisse...",
     "JAVAC-Compiler not found. Choose Options | Directories..."},
    {ER_M_MUSTCLOSEPROJECT, "Geöffnetes project muß geschlossen werden. Schließen?",
     "Open project has to be closed. Close?"},
    {ER_M_MPROFNOTREMOVABLE, "Haupt Project-Datei kann nicht entfernt werden.",
     "Can´t remove main project-file."},
    {ER_M_NOLANGUAGESET, "No language set by options. Using default (English).",
     "No language set by options. Using default (English)."},
    {ER_M_PICTURENOTFOUND, "Bilddatei nicht gefunden.",
     "Picturefile not found."},
    {ER_M_PLEASERESTART, "Bitte starten Sie MERIDOLE! neu.",
     "Please restart MERIDOLE!"},
    {ER_M_ZANTRIVERNOTFOUND, "Zantriver Hilfedatei nicht gefunden.",
     "Zantriver helpfile not found."},
    {ER_M_PROJECTEXISTS, "Project existiert bereits!",
     "Project already exists!"},
    {ER_M_RESETPROGRAM, "Programm zurücksetzen?",
     "Reset program?"},
    {ER_M_SAVEFILECHANGES, "Speichere änderungen von ",
     "Save changes to "},
    {ER_M_SAVEPROJECTCHANGES, "Speichere änderungen von Project ",
     "Save changes to project "},
    {ER_M_SEARCHSTRINGNOTFOUND, "Suchstring nicht gefunden.",
     "Searchstring not found."},
    {ER_M_SETUPJDK, "nicht gefunden. Stellen Sie Optionen | Verzeichnisse ein\rund starten Sie das Programm neu!",
     "not found. Setup Options | Directories and restart!"},
    // The directory comes from the environment at start-up; no dialog names it.
    {ER_M_TEMPDIRNOTFOUND,
     "Temporäres Verzeichnis nicht gefunden. MERIDOLE legt es beim Start dort an, wo die Umgebung es "
     "vorgibt (MERIDOLE_TEMP_DIR, sonst XDG_RUNTIME_DIR, sonst TMPDIR). Bitte starten Sie MERIDOLE neu.",
     "Temporary directory not found. MERIDOLE makes it at start-up where the environment says "
     "(MERIDOLE_TEMP_DIR, else XDG_RUNTIME_DIR, else TMPDIR). Please restart MERIDOLE."},
    {ER_M_TOLESSCHARS, "Nicht genügend Zeichen!",
     "Not enough characters!"},
    {ER_M_NOTCOMPILED, "Datei ist noch nicht compiliert!",
     "File is not compiled yet!"},
    // The kit's sources come as <kit>/lib/src.zip, one folder per module inside.
    {ER_M_SOURCEFILENOTEXISTS,
     "Nicht gefunden. Haben Sie die Quellen des Kits (lib/src.zip, den Inhalt der Modul-Ordner wie "
     "java.base) in sein Verzeichnis SRC entpackt?",
     "File not found. Did you unpack the kit's sources (lib/src.zip, the contents of its module folders "
     "such as java.base) into the kit's SRC directory?"},
    {ER_M_CONVERTPROJECT, "Soll eine Konvertierung vorgenommen werden (empfohlen)?",
     "Should the file be converted (recommented)?"},
    {ER_M_RESARTSERVER, "Java-Server (zum debuggen benötigt) antwortet nicht. QNServer neu starten (empfohlen)?",
     "Java-server (needed for debugging) not responding. Restart QNServer (recommended)?"},
    {ER_M_NOTFULLYOPENED, "Projekt wird geöffnet...",
     "Opening project in progress..."},
    {ER_M_DEBUGSTARTFAILED, "Das Programm konnte nicht debuggt werden:",
     "The program could not be debugged:"},
    {ER_M_FILESEXIST, "Dateien existieren bereits. Überschreiben?",
     "Files exist. Overwrite?"},
    {ER_M_PROGRAMDATADIR, "In den Verzeichnissen WIZARD und DATA des Programms wird nichts gespeichert. Bitte wählen Sie einen anderen Ort.",
     "Nothing is saved in the program's WIZARD and DATA directories. Please choose another place."},
    {ER_M_FILEREPLACEDONDISK,
     "Die Datei auf dem Datenträger ist nicht die, die geöffnet wurde: Ihr Name führt jetzt woandershin. "
     "Eine neue Datei mit dem Text dieser Seite unter den Namen setzen?",
     "The file on disk is not the one that was opened: its name now leads elsewhere. "
     "Put a new file with this page's text under the name?"},
    {ER_M_BACKUPNAMETAKEN,
     "Keine Sicherungskopie möglich: Unter ihrem Namen steht eine Verknüpfung, eine Datei eines anderen Benutzers "
     "oder keine gewöhnliche Datei, und das bleibt unverändert. Ohne Sicherungskopie speichern?",
     "No backup copy can be made: its name holds a link, another user's file or no plain file, and that is left "
     "as it is. Save without a backup copy?"},
    // The backup copy's write failed; the box adds the backup's name and why.
    {ER_M_BACKUPNOTWRITTEN,
     "Die Sicherungskopie kann nicht geschrieben werden. Ohne Sicherungskopie speichern?",
     "The backup copy cannot be written. Save without a backup copy?"},
    // The file is still the one opened, but another program wrote it since.
    {ER_M_FILECHANGEDONDISK,
     "Die Datei wurde von einem anderen Programm geändert, seit sie geöffnet oder zuletzt gespeichert wurde. "
     "Mit dem Text dieser Seite überschreiben? Die Änderungen des anderen Programms gehen dabei verloren.",
     "The file was changed by another program since it was opened or last saved. "
     "Overwrite it with this page's text? The other program's changes are lost."},
    // A new file would go into a folder that the path chosen (%1) does not lead to by the user's own
    // links; the box's prefix is where the file would lie.
    {ER_M_FOLDERELSEWHERE,
     "Dieser Ordner liegt nicht dort, wohin der gewählte Pfad %1 über eigene Verknüpfungen führt: Eine Verknüpfung "
     "eines anderen Benutzers, eine in einem Ordner, den andere schreiben dürfen, oder ein ausgetauschter Ordner liegt "
     "auf dem Weg. Die Datei hier schreiben?",
     "This folder is not where the path chosen, %1, leads by links of your own: another user's link, a link in a "
     "folder others may write, or an exchanged folder lies on its way. Write the file here?"},
    // A closed file of a project saved elsewhere is a link of another user (%1) to %2.
    {ER_M_COPYOTHERSLINK,
     "Der Name ist eine Verknüpfung des Benutzers %1 zu %2. Kopieren, wohin sie führt? Nein kopiert für diese Datei "
     "nichts.",
     "The name is a link of the user %1 to %2. Copy what it leads to? No copies nothing for this file."},
    // The files a project save left out after that question, named before it.
    {ER_M_NOTCOPIED,
     "Nicht kopiert: Verknüpfungen anderer Benutzer, denen nicht gefolgt wurde. Das Projekt führt diese Dateien an "
     "seinem neuen Ort, wo sie fehlen.",
     "Not copied: links of other users, not followed. The project lists these files at its new place, where they are "
     "missing."},
    {ER_M_CONSOLELINESDROPPED, "Frühere Zeilen wurden verworfen.",
     "Earlier lines were dropped."},
    {ER_M_PROGRAMENDED, "Das Programm endete mit dem Exit-Code",
     "The program ended with exit code"},
    {ER_M_INVALIDNAME, "Ungültiger Name. Wählen Sie einen Java-Namen, den das Formular und sein Code noch nicht verwenden.",
     "Invalid name. Choose a Java name that the form and its code do not use yet."},
    // A browser was started but failed at once, as xdg-open does when no browser is installed.
    {ER_M_PAGENOTSHOWN,
     "Kein Programm konnte die Seite anzeigen. Installieren Sie einen Web-Browser oder tragen Sie "
     "einen unter Optionen | Verzeichnisse (BROWSER-Pfad) ein.",
     "No program could show the page. Install a web browser, or name one in Options | Directories "
     "(BROWSER-Path)."},
    // Ends a list of names cut short; %1 is how many were left out.
    {ER_M_MOREFILES, "und %1 weitere",
     "and %1 more"},
    // The user's settings and data folders when another user may change them: %1 the folder,
    // %2 why (one of the four texts below, naming %1 there), %3 the folder this run uses instead.
    {ER_M_SETTINGSFOLDERREFUSED,
     "Der Einstellungsordner %1 wird nicht verwendet: %2. MERIDOLE liest in diesem Lauf nichts daraus und schreibt "
     "nichts hinein. Dieser Lauf legt seine Einstellungen stattdessen in %3 ab; der nächste Lauf verwendet sie "
     "nicht. Ein Ordner wird verwendet, wenn er und jeder Ordner darüber Ihnen (oder root) gehören und niemand sonst "
     "hineinschreiben darf.",
     "The settings folder %1 is not used: %2. In this run MERIDOLE reads nothing from it and writes nothing into it. "
     "This run keeps its settings in %3 instead; the next run does not use them. A folder is used when it and every "
     "folder above it belong to you (or to root) and nobody else may write into them."},
    {ER_M_DATAFOLDERREFUSED,
     "Der Datenordner %1 wird nicht verwendet: %2. MERIDOLE liest in diesem Lauf nichts daraus und schreibt nichts "
     "hinein (übersetzte Klassen, Schlüsselwortlisten). Dieser Lauf legt seine Daten stattdessen in %3 ab; der "
     "nächste Lauf verwendet sie nicht. Ein Ordner wird verwendet, wenn er und jeder Ordner darüber Ihnen (oder "
     "root) gehören und niemand sonst hineinschreiben darf.",
     "The data folder %1 is not used: %2. In this run MERIDOLE reads nothing from it and writes nothing into it "
     "(compiled classes, keyword lists). This run keeps its data in %3 instead; the next run does not use them. A "
     "folder is used when it and every folder above it belong to you (or to root) and nobody else may write into "
     "them."},
    // Why a folder is not used; %1 the folder or the one above it that is at fault, %2 the system's reason.
    {ER_M_FOLDERNOTAFOLDER,
     "%1 ist kein Ordner, sondern eine Verknüpfung oder eine Datei",
     "%1 is not a folder but a link or a file"},
    {ER_M_FOLDEROTHEROWNER,
     "%1 gehört einem anderen Benutzer",
     "%1 belongs to another user"},
    {ER_M_FOLDEROTHERSWRITE,
     "andere Benutzer dürfen in %1 schreiben",
     "other users may write into %1"},
    {ER_M_FOLDERUNREACHABLE,
     "%1 kann nicht geöffnet oder angelegt werden (%2)",
     "%1 cannot be opened or made (%2)"},
    // The class-path field of the compiler options refused an edit that would not fit.
    {ER_M_CLASSPATHTOOLONG, "Der Klassenpfad fasst höchstens 254 Zeichen; was nicht passte, wurde nicht übernommen.",
     "The class path holds at most 254 characters; what did not fit was not taken."},
    // The class-path field of the compiler options shows a class path that stood longer already.
    {ER_M_CLASSPATHCUT, "Der Klassenpfad ist länger als 254 Zeichen; OK speichert nur die Einträge, die hineinpassen.",
     "The class path is longer than 254 characters; OK stores only the entries that fit."},
    // A folder the workbench puts on a class path that another user can write: %1 the folder,
    // %2 who can write into it (one of the three texts below) or why it cannot be used.
    {ER_M_OUTPUTFOLDERREFUSED,
     "Der Ausgabeordner %1 wird nicht verwendet: %2. Solange ein anderer Benutzer hineinschreiben kann oder dort "
     "etwas abgelegt hat, wird nichts übersetzt, gestartet oder dorthin geschrieben: Durch Verknüpfungen, die er dort "
     "anlegt, würden Ihre Dateien überschrieben, und seine Klassen liefen mit Ihren Rechten. Den Ordner zu schließen "
     "genügt nicht: Was andere dort abgelegt haben, muss auch fort. Bitte wählen Sie unter Optionen | Verzeichnisse "
     "einen Ordner, in den nur Sie schreiben können.",
     "The class output folder %1 is not used: %2. While another user can write into it or has put anything there, "
     "nothing is compiled, run or written there: links that user puts there would have your files overwritten, and "
     "classes put there would run with your rights. Closing the folder is not enough: what others put there has to "
     "go too. Please choose a folder that only you can write into in Options | Directories."},
    {ER_M_PROGRAMFOLDERREFUSED,
     "Der Programmordner %1 kommt in keinen Klassenpfad: %2. Solange ein anderer Benutzer hineinschreiben kann oder "
     "dort etwas abgelegt hat, wird damit nichts übersetzt oder gestartet: Klassen, die er dort ablegt, liefen mit "
     "Ihren Rechten. Wer MERIDOLE installiert hat, muss ihn für andere Benutzer schließen und entfernen, was sie dort "
     "abgelegt haben.",
     "The program's folder %1 is put on no class path: %2. While another user can write into it or has put anything "
     "there, nothing is compiled or run with it: classes put there would run with your rights. Whoever installed "
     "MERIDOLE has to close it to other users and remove what they put there."},
    // Who can write into a folder; %1 the folder (or one above it), %2 the user's or group's name.
    {ER_M_FOLDERUSERWRITES,
     "%1 gehört dem Benutzer %2, der hineinschreiben kann",
     "%1 belongs to the user %2, who can write into it"},
    {ER_M_FOLDERGROUPWRITES,
     "die Mitglieder der Gruppe %2 können in %1 schreiben",
     "the members of the group %2 can write into %1"},
    {ER_M_FOLDERALLWRITE,
     "jeder Benutzer kann in %1 schreiben",
     "every user can write into %1"},
    // What a class folder holds that another user put there; %1 the entry, %2 its owner's name.
    {ER_M_FOLDERHOLDSOTHERS,
     "er enthält %1, das dem Benutzer %2 gehört",
     "it holds %1, which belongs to the user %2"},
    // A class folder too full to look through; %1 the folder, %2 the most entries looked through.
    {ER_M_FOLDERTOOFULL,
     "%1 enthält mehr als %2 Einträge, zu viele, um sie vor jedem Start durchzusehen",
     "%1 holds more than %2 entries, too many to look through before each start"},
    // OK of the compiler options stored a class path without the entries after the limit, named
    // one a line after the text.
    {ER_M_CLASSPATHLEFTOUT,
     "Diese Einträge passten nicht in die 254 Zeichen des Klassenpfads und wurden nicht gespeichert:",
     "These entries did not fit into the class path's 254 characters and were not stored:"},
};

} // namespace

std::span<const CatalogueEntry> catalogueTitles()
{
    return kTitles;
}

std::span<const CatalogueEntry> catalogueMessages()
{
    return kMessages;
}

} // namespace notices
