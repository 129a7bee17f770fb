#pragma once
// A printout into a PDF file. Qt's printer writes a PDF by name, following links and truncating
// what it finds, and drops the errors of its writes: it never gets a name. The printout is
// rendered into memory instead (a PDF writer on a buffer, with the printer's page layout,
// resolution and document name), so no file is made on the way and nothing can cut it short; its
// bytes then take the write road into the name the user chose, like a page the user saves.
#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPrinter;

namespace workbench::PdfPrintout {

// Paints on the paper it is given; false when the painting could not start.
using Painting = std::function<bool(QPagedPaintDevice&)>;

// Paints the PDF whole into the device (a buffer), which it opens for writing, on paper set up
// like the printer; false when the device cannot be opened (nothing is painted then) or the
// painting could not start.
bool render(const QPrinter& printer, const Painting& paint, QIODevice& into);

} // namespace workbench::PdfPrintout
