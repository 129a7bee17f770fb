#pragma once
// A printout into a PDF file. Qt's printer writes by name, following links and truncating what
// it finds, so it never gets the user's name: it writes into a file of the workbench's private
// temporary directory (made exclusively, read back through the descriptor that made it, and
// removed), and the bytes then take the write road into the name the user chose, like a page
// the user saves.
#include "platform/UserFiles.h"

#include <functional>
#include <optional>
#include <string>

class QPrinter;

namespace workbench::PdfPrintout {

// Paints on the printer it is given; false when the printer could not start.
using Painting = std::function<bool(QPrinter&)>;

// The PDF's bytes as the printer wrote them with its page layout and range; nothing when the
// printing could not start. The printer prints nowhere by name afterwards. Throws
// platform::FileError when the temporary file cannot be made or read.
std::optional<std::string> render(QPrinter& printer, const Painting& paint);

// The questions of a printout's write: something standing under the chosen name is written over
// or replaced only after the question "File exists. Overwrite?" names where a link leads or whose
// file it is (Enter answers No unless it is a file of the user's own).
platform::WriteQuestions questions();


} // namespace workbench::PdfPrintout
