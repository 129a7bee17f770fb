/*
 * Turns an exception into the sentence shown to the user. failureText picks out file errors and
 * hands them to fileErrorText, which chooses the wording by kind of access and by the language
 * last filled into CatalogueTexts::process(). That set has to be filled beforehand, or the
 * catalogue's words are missing from the read messages.
 */
#include "notices/FailureTexts.h"

#include "notices/CatalogueTexts.h"
#include "notices/MessageIds.h"
#include "platform/FileIO.h"

#include <cerrno>
#include <cstring>

namespace notices {

namespace {

// Why a write failed, in German; the English words are those of the error itself.
std::string germanReason(int reason)
{
    // The FileError codes share this switch with the errno values, so they must differ from each
    // errno listed here; equal case labels do not compile.
    switch (reason) {
    case platform::FileError::ReadOnlyFile: return "die Datei ist schreibgeschützt";
    case EISDIR: return "es ist ein Verzeichnis";
    case platform::FileError::DeviceFile: return "es ist ein Gerät, keine Datei";
    case platform::FileError::FifoFile: return "es ist eine benannte Pipe (FIFO), keine Datei";
    case platform::FileError::SocketFile: return "es ist ein Socket, keine Datei";
    case platform::FileError::ChangedWhileSaving: return "die Datei wurde während des Speicherns ersetzt";
    case platform::FileError::NotReplaceable:
        return "unter ihrem Namen steht etwas anderes, und der Ordner erlaubt nicht, es zu ersetzen";
    case platform::FileError::FolderChanged: return "ihr Ordner ist nicht mehr der, aus dem die Datei geöffnet wurde";
    case platform::FileError::NotRestored:
        return "der alte Text konnte nicht zurückgeschrieben werden, die Datei kann beschädigt sein";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "das Dateisystem ist schreibgeschützt";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
    case EFBIG: return "die Datei ist zu groß";
    case ENOENT: return "das Verzeichnis existiert nicht";
    case ENOTDIR: return "ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EIO: return "Ein-/Ausgabefehler";
    case ELOOP: return "zu viele Ebenen symbolischer Verknüpfungen";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    // Keeps an unlisted code traceable by its number; the words in brackets come from the C
    // library and need not be German.
    default: return "Systemfehler " + std::to_string(reason) + " (" + std::strerror(reason) + ")";
    }
}

std::string fileErrorText(const platform::FileError& error)
{
    const CatalogueTexts& texts = CatalogueTexts::process();
    switch (error.access()) {
    case platform::FileError::Access::Read:
        // The catalogue sentence stays, and a second one is added, hence the leading space in both
        // texts.
        if (error.reason() == platform::FileError::ChangedWhileOpening)
            return error.path() + ": " + texts.message(ER_M_CANTOPENFILE) +
                   (texts.language() == German ? " Sie wurde ersetzt, während sie geöffnet wurde."
                                               : " It was replaced while it was being opened.");
        return error.path() + ": " + texts.message(ER_M_CANTOPENFILE);
    case platform::FileError::Access::Write:
        if (texts.language() == German) {
            // For a full disk and the path /tmp/a this gives "Kann /tmp/a nicht schreiben: kein
            // Platz mehr auf dem Datenträger".
            std::string text = "Kann " + error.path() + " nicht schreiben: " + germanReason(error.reason());
            // After a failed restore the user must learn where the old text is; an empty keptAt()
            // means that no copy was kept.
            if (error.reason() == platform::FileError::NotRestored)
                text += error.keptAt().empty() ? "; auch ihr alter Text konnte nicht aufbewahrt werden"
                                               : "; ihr alter Text liegt in " + error.keptAt();
            return text;
        }
        // The error's own words are already English.
        return error.what();
    case platform::FileError::Access::Unknown: break;
    }
    return error.what();
}

} // namespace

std::string failureText(const std::exception& failure)
{
    // The pointer form of dynamic_cast gives null for other exceptions instead of throwing. The
    // caller has to catch by reference, since a copy sliced to std::exception would no longer be
    // recognised as a FileError.
    if (const auto* fileError = dynamic_cast<const platform::FileError*>(&failure))
        return fileErrorText(*fileError);
    return failure.what();
}

} // namespace notices
