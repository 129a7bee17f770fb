#pragma once
// Prints an editor page's text: in the editor's font, tabs expanded, lines too long for the
// paper continued on the next printed line, and over every sheet the file's name and
// "<n>/<count>". The page range the user chose in the print dialog is honoured.
#include "editor/helpers/SharedLines.h"
#include <string>
#include <vector>

class QFont;
class QPrinter;

namespace workbench {

class PagePrinter {
public:
    // The text's lines as they go on paper: sheets of at most linesPerSheet lines of at most
    // columns characters each (tabs to the next multiple of tabWidth). An empty text gives one
    // empty sheet.
    static std::vector<std::vector<std::u32string>> Sheets(const SharedLines& lines, int linesPerSheet,
                                                           int columns, int tabWidth);

    // Prints the lines on the printer; false when the printer could not start (its error went
    // nowhere else). The number of sheets printed lands in printedSheets.
    static bool Print(QPrinter& printer, const std::string& title, const SharedLines& lines,
                      const QFont& font, int tabWidth, int* printedSheets = nullptr);
};

} // namespace workbench
