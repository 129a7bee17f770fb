/*
 * Escapes ampersands for Qt captions; an already doubled one becomes four.
 */
#include "platform/qt/Captions.h"

namespace platform {

QString literalCaption(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace platform
