/*
 * Words the paragraph that tells the user what a save would replace: the kind of entry picks the
 * branch, its owner the wording, and the process's catalogue texts the language. A text that is
 * not empty begins with two line breaks, so it can be put straight after a question.
 */
#include "notices/NameNowText.h"

#include "notices/CatalogueTexts.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace notices {

std::string userName(unsigned uid)
{
    std::vector<char> buffer(4096);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives result 0 with found null, so both tests are needed. An entry
    // longer than the buffer fails too, and uid 1001 then reads "1001".
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string nameNowText(const platform::NameNow& now, bool ownFileToo)
{
    using Kind = platform::NameLook::Kind;
    // Any language other than German gets the English wording.
    const bool german = CatalogueTexts::process().language() == German;
    const std::string target = now.leadsTo.empty() ? std::string("?") : now.leadsTo;
    switch (now.look.kind) {
    case Kind::Link:
        return german ? "\n\nDer Name ist eine Verknüpfung zu " + target +
                            "; sie wird ersetzt, nicht durchschrieben: " + target + " bleibt unverändert."
                      : "\n\nThe name is a link to " + target + "; the link is replaced, never written through: " +
                            target + " stays unchanged.";
    case Kind::Regular:
        // The effective user decides whose file it is.
        if (now.look.owner == ::geteuid())
            return !ownFileToo ? std::string()
                   : german    ? "\n\nUnter dem Namen steht jetzt eine andere Datei; sie wird durch eine neue Datei ersetzt."
                               : "\n\nThe name now holds another file; it is replaced by a new file.";
        return german ? "\n\nUnter dem Namen steht eine Datei des Benutzers " + userName(now.look.owner) +
                            "; sie wird durch eine neue Datei ersetzt, nicht überschrieben."
                      : "\n\nThe name holds a file of the user " + userName(now.look.owner) +
                            "; it is replaced by a new file, never written into.";
    default: return {};
    }
}

} // namespace notices
