/*
 * Lays a text out in sheets of fixed line and column counts and paints the chosen ones. Print
 * measures the paper with the given font, has Sheets break the text accordingly, and then draws a
 * header and the lines of each sheet in the range. ChosenSheets supplies that range from the
 * printer's settings.
 */
#include "workbench/Files/PagePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace workbench {

std::vector<std::vector<std::u32string>> PagePrinter::Sheets(const SharedLines& lines,
                                                              int linesPerSheet, int columns, int tabWidth)
{
    // Paper smaller than one line or character can give zero or less here; without the lower bound
    // of 1 the loops below would not advance and the tab step would divide by zero.
    linesPerSheet = std::max(1, linesPerSheet);
    columns = std::max(1, columns);
    tabWidth = std::max(1, tabWidth);
    std::vector<std::u32string> printed;
    for (const std::u32string& line : lines) {
        std::u32string expanded;
        for (const char32_t ch : line) {
            // Fills up to the next tab stop: with a width of 8, a tab after 3 characters adds 5
            // spaces, and one after 8 characters adds 8.
            if (ch == U'\t')
                expanded.append(tabWidth - expanded.size() % tabWidth, U' ');
            else
                expanded += ch;
        }
        // A long line goes on in the lines below; an empty one stays one empty line.
        size_t at = 0;
        // With 80 columns, 200 characters give pieces of 80, 80 and 40, and exactly 80 give one
        // piece with no empty line after it.
        do {
            printed.push_back(expanded.substr(at, columns));
            at += columns;
        } while (at < expanded.size());
    }
    std::vector<std::vector<std::u32string>> sheets;
    for (size_t at = 0; at < printed.size(); at += linesPerSheet)
        sheets.emplace_back(printed.begin() + at, printed.begin() + std::min(printed.size(), at + linesPerSheet));
    if (sheets.empty())
        sheets.emplace_back();
    return sheets;
}

PagePrinter::SheetRange PagePrinter::ChosenSheets(const QPrinter& printer)
{
    // The default range, first 1 and last 0, stands for all sheets.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return {};
    return {printer.fromPage(), std::max(0, printer.toPage())};
}

bool PagePrinter::Print(QPagedPaintDevice& paper, SheetRange chosen, const std::string& title,
                        const SharedLines& lines, const QFont& font, int tabWidth, int* printedSheets)
{
    if (printedSheets)
        *printedSheets = 0;
    QPainter painter;
    if (!painter.begin(&paper))
        return false;
    painter.setFont(font);
    const QFontMetrics metrics(font, &paper);
    const QRect area = painter.viewport();
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int headerHeight = lineHeight * 2;
    // The header takes the height of two lines: an area 1000 high with lines of 20 leaves (1000 -
    // 40) / 20 = 48 lines.
    const int linesPerSheet = (area.height() - headerHeight) / lineHeight;
    const int columns = area.width() / std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    const auto sheets = Sheets(lines, linesPerSheet, columns, tabWidth);

    const int first = std::max(1, chosen.first);
    // An end beyond the text is cut to the last sheet. A start beyond it prints nothing, and Print
    // still returns true, with 0 sheets counted.
    const int last = chosen.last > 0 ? std::min(chosen.last, static_cast<int>(sheets.size())) : static_cast<int>(sheets.size());
    const QString name = QString::fromStdString(title);
    int printed = 0;
    for (int sheet = first; sheet <= last; ++sheet) {
        // The painter begins on a first page already, so a new one is needed only between sheets.
        if (printed > 0)
            paper.newPage();
        const QString number = QStringLiteral("%1/%2").arg(sheet).arg(sheets.size());
        painter.drawText(QRect(0, 0, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.drawText(QRect(0, 0, area.width(), lineHeight), Qt::AlignRight | Qt::AlignVCenter, number);
        painter.drawLine(0, lineHeight + lineHeight / 2, area.width(), lineHeight + lineHeight / 2);
        // drawText takes the baseline at this position, so the ascent moves the first line fully
        // below the header.
        int y = headerHeight + metrics.ascent();
        for (const std::u32string& line : sheets[sheet - 1]) {
            painter.drawText(0, y, QString::fromUcs4(line.data(), static_cast<qsizetype>(line.size())));
            y += lineHeight;
        }
        ++printed;
    }
    painter.end();
    if (printedSheets)
        *printedSheets = printed;
    return true;
}

} // namespace workbench
