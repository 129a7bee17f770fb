// TxEditor: loading a file into the control and saving it with a backup copy.
#include "editor/control/TxEditor.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"


void TxEditor::LoadText(const std::string& filename)
{
    platform::ReadUserFile read = platform::readUserFile(filename);
    const platform::DecodedText decoded = platform::decodeText(read.bytes);
    encoding_ = decoded.encoding;
    lineEnd_ = decoded.lineEnd;
    utf8Bom_ = decoded.utf8Bom;
    // A stray CR in a file of other line ends stays a character of its line, so saving with the
    // file's line end writes it back where it was.
    std::vector<std::u32string> lines;
    for (const std::string& line : platform::splitTextLines(decoded.utf8, decoded.lineEnd))
        lines.push_back(platform::toUtf32(line));
    Lines = std::move(lines);
    openedFiles_.read(std::move(read.opened));
    SetCursorYPos(0);
    SetCursorXPos(0);
    MarkEdited();
    RepaintLine = -1;
    Paint();
}

bool TxEditor::SaveWithBackup(const std::string& filename, bool makeBackup, const platform::WriteQuestions& questions,
                              const platform::Folder* folder)
{
    return SaveUnderName(filename, makeBackup, questions, folder).has_value();
}

std::optional<std::string> TxEditor::SaveUnderName(const std::string& filename, bool makeBackup,
                                                   const platform::WriteQuestions& questions, const platform::Folder* folder)
{
    return openedFiles_.save(filename, FileBytes(), makeBackup && CreateBakFiles, platform::NewFileMode::UsersDefault, questions, folder);
}

void TxEditor::HoldFolder(const std::string& filename, platform::Folder folder)
{
    openedFiles_.hold(filename, std::move(folder));
}

std::string TxEditor::FileBytes() const
{
    return Text().Bytes();
}

std::string TxText::Bytes() const
{
    std::vector<std::string> lines;
    lines.reserve(Lines.size());
    for (const std::u32string& line : Lines)
        lines.push_back(platform::toUtf8(line));
    const std::string text = platform::joinLines(lines, LineEnd);
    return platform::encodeText(text, platform::encodingKeepingText(text, Encoding), Utf8Bom);
}
