/*
 * Loads a fixed list of font files into Qt one by one, so a missing or unreadable font costs only
 * itself. A result smaller than the list tells the caller that some failed.
 */
#include "platform/qt/FontRegistry.h"

#include "platform/Beep.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <QFontDatabase>

namespace platform {

const std::vector<std::string>& dataFontNames()
{
    static const std::vector<std::string> names = {
        "COUR.TTF",     "COURBD.TTF",   "COURBI.TTF",   "COURI.TTF",   "HELVET12.TTF", "HELVET13.TTF",
        "HELVET14.TTF", "HELVETi5.TTF", "HELVETi6.TTF", "HELVETi7.TTF", "HELVETi9.TTF", "ROMAN.TTF",
        "ROMAN_2.TTF",  "ROMAN_3.TTF",  "ROMAN_4.TTF",  "ROMAN_5.TTF",  "ROMAN_6.TTF",
    };
    return names;
}

bool addFontFile(const std::string& path)
{
    // Qt answers -1 on failure and 0 is a valid font id, hence the comparison with zero.
    return fileExists(path) && QFontDatabase::addApplicationFont(QString::fromStdString(path)) >= 0;
}

int registerDataFonts()
{
    int added = 0;
    for (const std::string& name : dataFontNames()) {
        if (addFontFile(programPath(joinPath("DATA", name))))
            ++added;
        else
            beep();
    }
    return added;
}

} // namespace platform
