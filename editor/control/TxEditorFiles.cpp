// TxEditor: loading a file into the control and saving it with a backup copy.
#include "editor/control/TxEditor.h"

#include "editor/control/BackupCopy.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"


void TxEditor::LoadText(const std::string& filename)
{
    const std::optional<std::string> bytes = platform::readFileBytes(filename);
    if (!bytes)
        throw platform::FileError(platform::FileError::Access::Read, filename, 0,
                                  "Cannot open file \"" + filename + "\".");
    const platform::DecodedText decoded = platform::decodeText(*bytes);
    encoding_ = decoded.encoding;
    lineEnd_ = decoded.lineEnd;
    utf8Bom_ = decoded.utf8Bom;
    Lines.clear();
    // A stray CR in a file of other line ends stays a character of its line, so saving with the
    // file's line end writes it back where it was.
    for (const std::string& line : platform::splitTextLines(decoded.utf8, decoded.lineEnd))
        Lines.push_back(platform::toUtf32(line));
    SetCursorYPos(0);
    SetCursorXPos(0);
    MarkEdited();
    RepaintLine = -1;
    Paint();
}

void TxEditor::SaveWithBackup(const std::string& filename, bool makeBackup)
{
    // A backup that cannot be written is skipped; the save goes on.
    if (makeBackup && CreateBakFiles)
        editorfiles::makeBackupCopy(filename);
    std::vector<std::string> lines;
    lines.reserve(Lines.size());
    for (const std::u32string& line : Lines)
        lines.push_back(platform::toUtf8(line));
    const std::string text = platform::joinLines(lines, lineEnd_);
    platform::saveUserFile(editorfiles::saveTarget(filename),
                           platform::encodeText(text, platform::encodingKeepingText(text, encoding_), utf8Bom_));
}
