// Opens a file in an editor control, types a line and saves it with a backup, as the editor does,
// for the tests that save as another local user. Arguments: the file, the answer to every
// question (yes, no, nobody for a save nobody watches, or ask: each answer is read as a line from
// standard input), and optionally the number of saves and a name to save as (a name the control
// never read). It says "opened" once the file is read and saves after a line on standard input
// (or its end); a fifth argument "nobackup" saves without a backup copy (the name to save as is
// then "-" for the file itself). For each question it prints "asked: ..." and, with ask, waits for the answer; then
// "saved", "declined" or "failed: <reason>" for each save. It keeps running past the file size
// limit, as the workbench does.
#include "editor/control/TxEditor.h"

#include "platform/FileIO.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 6)
        return 2;
    platform::keepRunningPastFileSizeLimit();
    const std::string file = argv[1];
    const std::string answer = argv[2];
    const int saves = argc > 3 ? std::stoi(argv[3]) : 1;
    const std::string target = argc > 4 && std::string(argv[4]) != "-" ? argv[4] : file;
    const bool backup = !(argc > 5 && std::string(argv[5]) == "nobackup");
    std::string line;
    const auto answerOf = [&](const std::string& question) {
        std::cout << "asked: " << question << std::endl;
        if (answer != "ask")
            return answer == "yes";
        return std::getline(std::cin, line) && line == "yes";
    };
    platform::WriteQuestions questions;
    if (answer != "nobody") {
        questions.replaceOtherFile = [&](const std::string& name, const platform::NameNow& now) {
            return answerOf("other file " + name + " -> " + now.leadsTo);
        };
        questions.overwriteExisting = [&](const std::string& name, const platform::NameNow& now) {
            return answerOf("overwrite " + name + " -> " + now.leadsTo);
        };
        questions.overwriteChangedFile = [&](const std::string& name) { return answerOf("changed " + name); };
        questions.saveWithoutBackup = [&](const std::string& backup, const platform::BackupNotMade&) {
            return answerOf("no backup " + backup);
        };
    }
    TxEditor editor;
    editor.CreateBakFiles = backup;
    try {
        editor.LoadText(file);
    } catch (const std::exception& failure) {
        std::cout << "failed: " << failure.what() << std::endl;
        return 0;
    }
    std::cout << "opened" << std::endl;
    std::getline(std::cin, line);
    for (int save = 0; save < saves; ++save) {
        editor.Lines.push_back(U"// typed by the user");
        try {
            std::cout << (editor.SaveWithBackup(target, true, questions) ? "saved" : "declined") << std::endl;
        } catch (const std::exception& failure) {
            std::cout << "failed: " << failure.what() << std::endl;
        }
    }
    return 0;
}
