/*
 * Gives each catalogue id a constant whose value is its own name. The catalogue tables pair these
 * values with the texts, and CatalogueTexts compares them as strings, so a misspelt constant fails
 * to compile, while an id without a table entry just yields an empty text. Titles and messages are
 * searched separately: an ER_T id passed to message() finds nothing. A new id therefore needs a
 * constant here and an entry in the matching table.
 */
#pragma once
// The ids of the message catalogue: titles (ER_T_...) and messages (ER_M_...).
#include <string_view>

namespace notices {

inline constexpr std::string_view ER_T_ATTENTION = "ER_T_ATTENTION";
inline constexpr std::string_view ER_T_CLOSING = "ER_T_CLOSING";
inline constexpr std::string_view ER_T_ERROR = "ER_T_ERROR";
inline constexpr std::string_view ER_T_INFORMATION = "ER_T_INFORMATION";
inline constexpr std::string_view ER_T_PREPARING = "ER_T_PREPARING";
inline constexpr std::string_view ER_T_WARNING = "ER_T_WARNING";
inline constexpr std::string_view ER_T_OLDERVERSION = "ER_T_OLDERVERSION";
inline constexpr std::string_view ER_T_TIMEOUT = "ER_T_TIMEOUT";
inline constexpr std::string_view ER_M_BROWSERNOTFOUND = "ER_M_BROWSERNOTFOUND";
// failureText puts the path and a colon before this text, so it must read well after them.
inline constexpr std::string_view ER_M_CANTOPENFILE = "ER_M_CANTOPENFILE";
inline constexpr std::string_view ER_M_CREATEDIR = "ER_M_CREATEDIR";
inline constexpr std::string_view ER_M_FILEEXISTS = "ER_M_FILEEXISTS";
inline constexpr std::string_view ER_M_FINTEMPDIR = "ER_M_FINTEMPDIR";
inline constexpr std::string_view ER_M_HELPNOTFOUND = "ER_M_HELPNOTFOUND";
inline constexpr std::string_view ER_M_JAVACNOTFOUND = "ER_M_JAVACNOTFOUND";
inline constexpr std::string_view ER_M_MUSTCLOSEPROJECT = "ER_M_MUSTCLOSEPROJECT";
inline constexpr std::string_view ER_M_MPROFNOTREMOVABLE = "ER_M_MPROFNOTREMOVABLE";
// Both language columns hold the same English sentence.
inline constexpr std::string_view ER_M_NOLANGUAGESET = "ER_M_NOLANGUAGESET";
inline constexpr std::string_view ER_M_PICTURENOTFOUND = "ER_M_PICTURENOTFOUND";
inline constexpr std::string_view ER_M_PLEASERESTART = "ER_M_PLEASERESTART";
inline constexpr std::string_view ER_M_ZANTRIVERNOTFOUND = "ER_M_ZANTRIVERNOTFOUND";
inline constexpr std::string_view ER_M_PROJECTEXISTS = "ER_M_PROJECTEXISTS";
inline constexpr std::string_view ER_M_RESETPROGRAM = "ER_M_RESETPROGRAM";
// This text and the next end in a space, ready for a name to be appended.
inline constexpr std::string_view ER_M_SAVEFILECHANGES = "ER_M_SAVEFILECHANGES";
inline constexpr std::string_view ER_M_SAVEPROJECTCHANGES = "ER_M_SAVEPROJECTCHANGES";
inline constexpr std::string_view ER_M_SEARCHSTRINGNOTFOUND = "ER_M_SEARCHSTRINGNOTFOUND";
// Only the end of a sentence: what was not found has to be put before it.
inline constexpr std::string_view ER_M_SETUPJDK = "ER_M_SETUPJDK";
inline constexpr std::string_view ER_M_TEMPDIRNOTFOUND = "ER_M_TEMPDIRNOTFOUND";
inline constexpr std::string_view ER_M_TOLESSCHARS = "ER_M_TOLESSCHARS";
inline constexpr std::string_view ER_M_NOTCOMPILED = "ER_M_NOTCOMPILED";
inline constexpr std::string_view ER_M_SOURCEFILENOTEXISTS = "ER_M_SOURCEFILENOTEXISTS";
inline constexpr std::string_view ER_M_CONVERTPROJECT = "ER_M_CONVERTPROJECT";
inline constexpr std::string_view ER_M_RESARTSERVER = "ER_M_RESARTSERVER";
inline constexpr std::string_view ER_M_NOTFULLYOPENED = "ER_M_NOTFULLYOPENED";
// Ends in a colon, so the reason is expected to follow.
inline constexpr std::string_view ER_M_DEBUGSTARTFAILED = "ER_M_DEBUGSTARTFAILED";
inline constexpr std::string_view ER_M_FILESEXIST = "ER_M_FILESEXIST";
inline constexpr std::string_view ER_M_PROGRAMDATADIR = "ER_M_PROGRAMDATADIR";
inline constexpr std::string_view ER_M_FILEREPLACEDONDISK = "ER_M_FILEREPLACEDONDISK";
inline constexpr std::string_view ER_M_BACKUPNAMETAKEN = "ER_M_BACKUPNAMETAKEN";
inline constexpr std::string_view ER_M_BACKUPNOTWRITTEN = "ER_M_BACKUPNOTWRITTEN";
inline constexpr std::string_view ER_M_FILECHANGEDONDISK = "ER_M_FILECHANGEDONDISK";
inline constexpr std::string_view ER_M_FOLDERELSEWHERE = "ER_M_FOLDERELSEWHERE";
inline constexpr std::string_view ER_M_COPYOTHERSLINK = "ER_M_COPYOTHERSLINK";
inline constexpr std::string_view ER_M_NOTCOPIED = "ER_M_NOTCOPIED";
inline constexpr std::string_view ER_M_CONSOLELINESDROPPED = "ER_M_CONSOLELINESDROPPED";
// Stops before the number and has no space at its end, so whoever appends the exit code must add
// one.
inline constexpr std::string_view ER_M_PROGRAMENDED = "ER_M_PROGRAMENDED";
inline constexpr std::string_view ER_M_INVALIDNAME = "ER_M_INVALIDNAME";
inline constexpr std::string_view ER_M_PAGENOTSHOWN = "ER_M_PAGENOTSHOWN";
// With three names left out, the filled text reads "and 3 more".
inline constexpr std::string_view ER_M_MOREFILES = "ER_M_MOREFILES";
// The reason put in for %2 is itself a filled text. If /x belongs to someone else and /x/y is
// refused, %1 is /x/y here but /x inside the reason.
inline constexpr std::string_view ER_M_SETTINGSFOLDERREFUSED = "ER_M_SETTINGSFOLDERREFUSED";
inline constexpr std::string_view ER_M_DATAFOLDERREFUSED = "ER_M_DATAFOLDERREFUSED";
// This and the next three reasons have no full stop, because the sentence around them sets one
// after %2.
inline constexpr std::string_view ER_M_FOLDERNOTAFOLDER = "ER_M_FOLDERNOTAFOLDER";
inline constexpr std::string_view ER_M_FOLDEROTHEROWNER = "ER_M_FOLDEROTHEROWNER";
inline constexpr std::string_view ER_M_FOLDEROTHERSWRITE = "ER_M_FOLDEROTHERSWRITE";
inline constexpr std::string_view ER_M_FOLDERUNREACHABLE = "ER_M_FOLDERUNREACHABLE";
// The limit of 254 is written out in this text, in ER_M_CLASSPATHCUT and in ER_M_CLASSPATHLEFTOUT,
// in both languages; a changed limit means changing them all.
inline constexpr std::string_view ER_M_CLASSPATHTOOLONG = "ER_M_CLASSPATHTOOLONG";
inline constexpr std::string_view ER_M_CLASSPATHCUT = "ER_M_CLASSPATHCUT";
inline constexpr std::string_view ER_M_OUTPUTFOLDERREFUSED = "ER_M_OUTPUTFOLDERREFUSED";
inline constexpr std::string_view ER_M_PROGRAMFOLDERREFUSED = "ER_M_PROGRAMFOLDERREFUSED";
inline constexpr std::string_view ER_M_FOLDERUSERWRITES = "ER_M_FOLDERUSERWRITES";
// The German and English texts name %2 before %1, so the values must be filled in by number and
// not by position.
inline constexpr std::string_view ER_M_FOLDERGROUPWRITES = "ER_M_FOLDERGROUPWRITES";
inline constexpr std::string_view ER_M_FOLDERALLWRITE = "ER_M_FOLDERALLWRITE";
// Begins with "it", meaning the folder named in the surrounding sentence, so it cannot stand
// alone.
inline constexpr std::string_view ER_M_FOLDERHOLDSOTHERS = "ER_M_FOLDERHOLDSOTHERS";
// Here %2 is a count, not a user's or group's name as in the reasons above.
inline constexpr std::string_view ER_M_FOLDERTOOFULL = "ER_M_FOLDERTOOFULL";
inline constexpr std::string_view ER_M_CLASSPATHLEFTOUT = "ER_M_CLASSPATHLEFTOUT";

} // namespace notices
