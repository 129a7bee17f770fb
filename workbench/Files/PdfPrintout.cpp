#include "workbench/Files/PdfPrintout.h"

#include "notices/NameNowText.h"
#include "notices/Notices.h"
#include "platform/Descriptor.h"
#include "platform/FileWriteSteps.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <QPrinter>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbench::PdfPrintout {

namespace {

// A new file in the private temporary directory, removed again when this goes; its descriptor
// stays the way its bytes are read.
class TemporaryPdf {
public:
    TemporaryPdf()
    {
        std::string pattern = platform::joinPath(platform::tempDirectory(), "printout-XXXXXX.pdf");
        fd_ = platform::Descriptor(::mkostemps(pattern.data(), 4, O_CLOEXEC));
        if (!fd_.valid())
            platform::writesteps::failWrite(pattern, errno);
        path_ = pattern;
    }
    ~TemporaryPdf() { ::unlink(path_.c_str()); }
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;

    const std::string& path() const { return path_; }

    std::string bytes() const
    {
        std::string bytes;
        if (const int reason = platform::writesteps::readAllFrom(fd_.get(), bytes))
            platform::writesteps::failWrite(path_, reason);
        return bytes;
    }

private:
    platform::Descriptor fd_;
    std::string path_;
};

} // namespace

std::optional<std::string> render(QPrinter& printer, const Painting& paint)
{
    TemporaryPdf file;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.path()));
    bool painted = false;
    try {
        painted = paint(printer);
    } catch (...) {
        printer.setOutputFileName(QString());
        throw;
    }
    printer.setOutputFileName(QString());
    if (!painted)
        return std::nullopt;
    return file.bytes();
}

platform::WriteQuestions questions()
{
    platform::WriteQuestions asked;
    asked.overwriteExisting = [](const std::string& file, const platform::NameNow& now) {
        const bool ownFile = now.look.kind == platform::NameLook::Kind::Regular && now.look.owner == ::geteuid();
        return notices::messageShow(platform::MB_YESNO | (ownFile ? 0 : platform::MB_DEFBUTTON2), notices::ER_M_FILEEXISTS,
                                    file + ": ", notices::ER_T_WARNING,
                                    notices::nameNowText(now, false)) == platform::IDYES;
    };
    return asked;
}

} // namespace workbench::PdfPrintout
