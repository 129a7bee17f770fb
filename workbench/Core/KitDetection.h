#pragma once
// Finding the Java kit, the browser and the reference help at start-up: the configured path
// first, then the places a Linux system keeps them, then a search of the disks (for the help,
// of the places documentation is kept). Whatever is
// found is written back with the whole directory record; nothing found (or a cancelled search)
// leaves the setting as it was and writes nothing.
#include <string>
#include <vector>

namespace workbench {

class KitDetection {
public:
    class Environment {
    public:
        virtual ~Environment() = default;
        virtual bool fileExists(const std::string& path) = 0;       // a file, not a directory
        virtual bool isExecutable(const std::string& path) = 0;     // an executable file
        // The browser program a setting names (findBrowserProgram); empty when it names none.
        virtual std::string browserProgram(const std::string& setting) = 0;
        virtual std::string canonicalPath(const std::string& path) = 0;
        // Kit directories the system names: JAVA_HOME, the default-java link, javac on PATH.
        virtual std::vector<std::string> kitPlaces() = 0;
        virtual std::string findOnPath(const std::string& program) = 0;
        // The search of the disks: the full path of the first file found, empty when nothing
        // was found or the user cancelled.
        virtual std::string searchDisks(const std::string& fileName) = 0;
        // The same search over the places documentation is kept (the user's home and the
        // system's documentation directories), taking only files of the user or of root.
        virtual std::string searchDocumentation(const std::string& fileName) = 0;
        // Writes the directory record (all five keys) with the paths changed so far.
        virtual void writeDirs() = 0;
    };

    static constexpr const char* kCompiler = "javac";          // <kit>/bin/javac
    static constexpr const char* kHelpFile = "Wayfinder.hlp";
    static constexpr const char* kFallbackKit = "JDK111";      // beside the program

    KitDetection(Environment& environment, std::string programDirectory);

    // Each takes the configured path and changes it when it had to look elsewhere. A kit that
    // the settings file does not name yet (configured false) is looked for like a wrong one, so
    // the kit found is written back.
    void findKit(std::string& javacPath, bool configured = true);
    void findBrowser(std::string& browserPath);
    void findHelp(std::string& helpPath);

    bool isKit(const std::string& directory);
    // The kit a found compiler belongs to: its real directory must be the kit's "bin".
    std::string kitOfCompiler(const std::string& compilerPath);

private:
    Environment& env_;
    std::string programDirectory_;
};

} // namespace workbench
