/*
 * Settles which folder a never-written file goes into and then saves it there. saveFirstWrite gets
 * its target from folderForFirstWrite, where an empty answer ends the save before saveNewFile is
 * called. When the user agreed to another place, the questions are first wrapped by
 * questionsInFolderElsewhere, and the saved name is built from that folder instead of the path
 * given.
 */
#include "platform/FirstWrite.h"

#include "platform/FileWriteSteps.h"
#include "platform/FolderPlace.h"
#include "platform/Paths.h"

namespace platform {

std::optional<FirstWriteFolder> folderForFirstWrite(const Folder& held, std::string_view name,
                                                    const WriteQuestions& questions)
{
    if (pathLeadsThereByOwnLinks(held))
        return FirstWriteFolder{held.again()};
    const std::string real = realPlaceOf(held);
    if (real.empty())
        writesteps::failWrite(held.pathOf(name), FileError::FolderChanged);
    const std::string file = joinPath(real, name);
    if (!questions.folderElsewhere || !questions.folderElsewhere(file, held.path()))
        return std::nullopt;
    Folder there = Folder::open(real, file);
    // The real place was found by name, so another folder can have come to stand there before it
    // was opened. Equal identities show it is still the held one.
    if (there.identity() != held.identity())
        writesteps::failWrite(file, FileError::FolderChanged);
    return FirstWriteFolder{std::move(there), true};
}

WriteQuestions questionsInFolderElsewhere(WriteQuestions questions)
{
    // An unset question stays unset, since a wrapper would look askable and then call an empty
    // function.
    if (questions.overwriteExisting)
        questions.overwriteExisting = [ask = questions.overwriteExisting](const std::string& file, const NameNow& now) {
            NameNow elsewhere = now;
            elsewhere.folderElsewhere = true;
            return ask(file, elsewhere);
        };
    return questions;
}

std::optional<OpenedFile> saveFirstWrite(const Folder& held, const std::string& path, std::string_view bytes, bool backup,
                                         NewFileMode newFileMode, const WriteQuestions& questions)
{
    const std::string name = fileNameOf(path);
    const std::optional<FirstWriteFolder> target = folderForFirstWrite(held, name, questions);
    if (!target)
        return std::nullopt;
    const bool moved = target->agreedElsewhere;
    std::optional<OpenedFile> saved = saveNewFile(target->folder, name, bytes, backup, newFileMode,
                                                  moved ? questionsInFolderElsewhere(questions) : questions);
    if (saved)
        saved->name = saved->file = moved ? target->folder.pathOf(name) : path;
    return saved;
}

} // namespace platform
