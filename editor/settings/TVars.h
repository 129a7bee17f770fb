#pragma once
// The settings and run-time state object of the workbench and the launcher, and the records
// that the settings store reads and writes.
#include <cstdint>
#include <string>

// The configured paths; the field order is the key order of section DIRS.
struct TDirectories {
    std::string NETSCAPE_PATH;  // the web browser's program
    std::string JAVAC_PATH;     // the Java kit, no trailing '/'; its programs lie in "bin"
    std::string OUT_PATH;       // class output directory
    std::string ZANTRIVER_PATH; // directory of the reference help
    std::string TEMP_PATH;      // the private temporary directory; never taken from the settings file

    bool operator==(const TDirectories&) const = default;
};

// The open project (section PROJECT of the project file).
struct TProjectdata {
    bool Open = false;
    std::string Name;
    std::string Location;
    // 0 application, 1 applet, 2 applet that also runs as an application, 3 package, 4 bean,
    // 5 converted project; stored under the key "Applet".
    int32_t ProjectType = 0;
    int32_t Time = 0; // work time in seconds
    bool ImportAwt = false;
    bool ImportApplet = false;
    bool ImportNet = false;
    bool ImportUtil = false;
    bool ImportIo = false;
    bool ImportBeans = false;
    int32_t Version = 0; // 610 for the current project file format
    int32_t Convertfrom = 0;
    int32_t Convertto = 0;
    std::string Catalogue;     // object catalogue, relative to the program directory
    std::string ConvertSource; // source of a converted project
    bool FullyOpened = false;  // compiling is refused while a project is still being opened

    bool operator==(const TProjectdata&) const = default;
};

// The visual designer's current selection.
struct TVisualdata {
    std::string ObjectName;
    std::string ObjectClass; // "Visualmain" for the form itself
    std::string FormName;

    bool operator==(const TVisualdata&) const = default;
};

// The general options (section GENERAL); members start with the settings defaults.
struct TGeneralOption {
    bool Shrinkvisual = true;
    bool Shrinkinspector = true;
    bool Shrinkbookmark = true;
    bool Shrinkghostwriter = true;
    bool Shrinkfindprocedure = true;
    bool Showtaskswitch = true;
    bool Showlinenumbers = true;
    bool Createbakfiles = true;
    bool Showstatusline = true;
    bool AssociateCLASS = true;
    bool AssociateJAVA = true;
    bool AssociateQNP = true;
    bool AutoSaveProject = false;
    bool AutoSaveNonProject = false;
    int32_t AutoSaveInterval = 10; // minutes
    bool designGridEnabled = true;
    std::string designGridX = "8";
    std::string designGridY = "8";
    bool supplementBrackets = true;

    bool operator==(const TGeneralOption&) const = default;
};

// The compiler options (section COMPILER, and COMPILEROPTIONS of a project file); members start
// with the settings defaults.
struct TCompilerOptionsRec {
    bool Debug = false;
    bool Debuginfo = true;
    bool Depend = false;
    bool Nowarn = false;
    bool Optimize = false;
    bool Nowrite = false;
    bool Verbose = false;
    std::string Classpath;
    bool Deprecated = false;

    bool operator==(const TCompilerOptionsRec&) const = default;
};

// One code template of the Ghostwriter.
struct TGhostdata {
    static constexpr size_t MaxNameLength = 23; // the name was a short string of this size
    std::string Name;
    std::string Text;

    bool operator==(const TGhostdata&) const = default;
};

// Plain object: every field zero, false or empty until Initialize fills it at start-up.
class TVars {
public:
    TDirectories Dirs;
    int32_t Language = 0; // 1 German, 2 English
    TProjectdata Project;
    int32_t AppletHeight = 0; // size of the applet in generated test pages, in pixels
    int32_t AppletWidth = 0;
    TVisualdata Visual;

    // The start-up fill: no project open (yet counted as fully opened, so nothing waits for it),
    // an applet page of 300 x 150, no designer selection.
    void Initialize(const TDirectories& dirs, int32_t language);
};

// The one instance, created by the program's main before any window (`Vars = new TVars;`) and
// kept until the program ends. Null until then.
extern TVars* Vars;
