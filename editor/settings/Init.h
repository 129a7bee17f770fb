#pragma once
// The settings store: the only code that reads or writes TELMAROX.INI in the configuration
// directory. Every routine opens the file anew, reads or writes, and closes it, so other programs
// (the launcher, notices) see each change at once. A routine that reads and then writes holds the
// file's lock from its read to its write, so another program's write never gets lost between.
//
// Reads never fail: a missing file, section or key, or a non-numeric integer, gives the default.
// A failed write raises platform::IniWriteError ("Unable to write to <file>") and leaves the file
// as it was; so does a value with a line break or a key that could not be read back as written.
#include "editor/settings/TVars.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// The editor font of section FONT; members start with the settings defaults. Size (points)
// decides the font's size; Height is kept as stored. Color is a Windows colour value 0x00BBGGRR.
struct TEditorFont {
    int32_t Color = 0;
    int32_t Height = -17;
    std::string Name = "Courier New";
    TFontPitch Pitch = TFontPitch::fpDefault;
    int32_t Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    bool operator==(const TEditorFont&) const = default;
};

// A key of section COLORS in use, with the value that applies while it is missing.
struct TColorDefault {
    const char* Key;
    int32_t Value; // Windows colour value 0x00BBGGRR
};

namespace Init {

inline constexpr int32_t SettingsVersion = 610; // the value of the VERSION markers
inline constexpr int HistoryCount = 5;
inline constexpr std::string_view DefaultPage = "Beans(1)";

// The colour keys the workbench uses: the four editor colours, then the four keyword groups.
inline constexpr std::array<TColorDefault, 8> DefaultColors{{
    {"Editor Font Default", 0},
    {"Editor Font Numbers", 0xFF},
    {"Editor Font Special", 0xFF0000},
    {"Editor Background", 0xFFFFFF},
    {"G1Color", 0xFF0000},
    {"G2Color", 0x8000},
    {"G3Color", 0xFF},
    {"G4Color", 0xFFFF},
}};

// Full path of TELMAROX.INI in the configuration directory.
std::string SettingsFileName();

// DIRS. TEMP_PATH is always the private temporary directory, whatever the file says
// (platform::TempDirError when that directory is unsafe).
TDirectories GetDirs();
void SetDirs(const TDirectories& dirs);
// True when the settings file names a kit (DIRS/JAVAC_PATH), not only the found default.
bool KitConfigured();

// GENERAL.
TGeneralOption GetGeneralOptions();
void SetGeneralOptions(const TGeneralOption& options);

// COMPILER.
TCompilerOptionsRec GetCompilerOptions();
void SetCompilerOptions(const TCompilerOptionsRec& options);

// FONT.
TEditorFont GetFont();
void SetFont(const TEditorFont& font);

// COLORS. A default of -1 reads as 0.
int32_t GetColor(std::string_view key, int32_t defaultValue);
void SetColor(std::string_view key, int32_t value);
std::vector<std::string> GetColorNames();
void ResetColors(); // erases the section, so the defaults apply again
// Each of DefaultColors read with its default and written back, as GetColor and SetColor one
// after another would, in one reading and one write; the values in the order of DefaultColors.
std::array<int32_t, DefaultColors.size()> KeepColors();

// LANGUAGE: 1 German, 2 English (the default).
int32_t GetLanguage();
void SetLanguage(int32_t language);

// HISTORY: History1 (newest) to History5.
// The name in History<n> (n from 1 to 5; empty otherwise). With moveToTop the entry moves to
// History1 and the entries above it shift down by one.
std::string GetHistory(int n, bool moveToTop);
// Puts the name first unless one of the five entries equals it exactly; the oldest drops out.
// An empty name, one with a line break, or one that is not valid UTF-8 (it could not be read back
// as the same bytes) is not recorded.
void AddHistory(const std::string& name);

// VERSION.
bool DirsNotSet(); // the directories dialog has not been shown at a first start
void SetDirsSet();
bool ShowTutorial();
void SetShowTutorial(bool show);
std::string GetLastProjectDir();
void SetLastProjectDir(const std::string& directory);

// Pages and Pages.<page>: the user component palette.
// A page name is usable when it is valid UTF-8, not blank, has no blanks around it, no line
// break, none of '=', '[', ']', and does not start with ';'.
bool IsValidPageName(std::string_view page);
// The page names in order; when there is none, creates the page "Beans(1)" with the five demo
// beans from the program's userlib directory first.
std::vector<std::string> GetPages();
// Appends a page. False (nothing written) for an unusable name or one that equals an existing
// page without regard to case.
bool AddPage(const std::string& page);
// Rewrites Pages with exactly these pages in this order. False (nothing written) when a name is
// unusable or two names are equal without regard to case.
bool OrderPages(const std::vector<std::string>& pages);
std::vector<std::string> GetPageItems(const std::string& page);           // class names in order
std::string GetPageItem(const std::string& page, const std::string& className); // its directory
// Adds or updates a bean class with the directory it came from. False (nothing written) for an
// unusable page name, class name or directory.
bool SetPageItem(const std::string& page, const std::string& directory, const std::string& className);
// Rewrites the page's classes in this order; listed classes keep their directories, others are
// dropped, new ones get an empty directory. False (nothing written) for an unusable page name or
// class name.
bool OrderPageItems(const std::string& page, const std::vector<std::string>& classNames);

// True when the path exists and is a directory (links followed).
bool IsDirectory(const std::string& path);

} // namespace Init
