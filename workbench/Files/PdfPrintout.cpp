#include "workbench/Files/PdfPrintout.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

namespace workbench::PdfPrintout {

std::optional<std::string> render(const QPrinter& printer, const Painting& paint)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        painted = paint(writer);
    }
    if (!painted)
        return std::nullopt;
    return pdf.data().toStdString();
}

} // namespace workbench::PdfPrintout
