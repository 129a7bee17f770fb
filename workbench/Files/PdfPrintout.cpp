/*
 * Sets up a PDF writer on the given device like the printer and lets the callback paint on it.
 */
#include "workbench/Files/PdfPrintout.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

namespace workbench::PdfPrintout {

bool render(const QPrinter& printer, const Painting& paint, QIODevice& into)
{
    if (!into.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&into);
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    // The writer is destroyed on return, after the painting's result is known.
    return paint(writer);
}

} // namespace workbench::PdfPrintout
