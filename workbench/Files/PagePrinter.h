#pragma once
// Prints an editor page's text: in the editor's font, tabs expanded, lines too long for the
// paper continued on the next printed line, and over every sheet the file's name and
// "<n>/<count>". The page range the user chose in the print dialog is honoured.
#include "editor/helpers/SharedLines.h"
#include <string>
#include <vector>

class QFont;
class QPagedPaintDevice;
class QPrinter;

namespace workbench {

class PagePrinter {
public:
    // The text's lines as they go on paper: sheets of at most linesPerSheet lines of at most
    // columns characters each (tabs to the next multiple of tabWidth). An empty text gives one
    // empty sheet.
    static std::vector<std::vector<std::u32string>> Sheets(const SharedLines& lines, int linesPerSheet,
                                                           int columns, int tabWidth);

    // The sheets to print, counted from 1; last 0 for every sheet to the end.
    struct SheetRange {
        int first = 1;
        int last = 0;
    };
    // The range the user chose in the print dialog, which keeps it in the printer.
    static SheetRange ChosenSheets(const QPrinter& printer);

    // Prints the lines on the paper (a printer, or a PDF writer); false when the printing could
    // not start (its error went nowhere else). The number of sheets printed
    // lands in printedSheets.
    static bool Print(QPagedPaintDevice& paper, SheetRange sheets, const std::string& title,
                      const SharedLines& lines, const QFont& font, int tabWidth,
                      int* printedSheets = nullptr);
};

} // namespace workbench
