#include "workbench/Run/ScrollBack.h"

#include <algorithm>

namespace run {

ScrollBack::ScrollBack(qsizetype keptLines, qsizetype keptCharacters, qsizetype lineLength)
    : keptLines_(keptLines), keptCharacters_(std::max(keptCharacters, lineLength + 1)), lineLength_(lineLength)
{
}

QString ScrollBack::Append(QStringView text)
{
    QString kept;
    qsizetype start = 0;
    while (start < text.size()) {
        if (!LineOpen())
            lines_.emplace_back();
        const qsizetype lineEnd = text.indexOf(u'\n', start);
        const qsizetype contentEnd = lineEnd < 0 ? text.size() : lineEnd;
        qsizetype room = lineLength_ - lines_.back().size();
        if (contentEnd - start > room) {
            // Wrapped, never between the two halves of a character.
            if (room > 0 && text[start + room - 1].isHighSurrogate())
                --room;
            const QString piece = text.mid(start, room).toString() + u'\n';
            AddToLastLine(piece);
            kept += piece;
            start += room;
        } else {
            const QStringView piece = text.mid(start, (lineEnd < 0 ? text.size() : lineEnd + 1) - start);
            AddToLastLine(piece);
            kept += piece;
            start += piece.size();
        }
    }
    DropOldLines();
    return kept;
}

qsizetype ScrollBack::TakeDroppedLines()
{
    const qsizetype dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

QString ScrollBack::Text() const
{
    QString text;
    text.reserve(characters_);
    for (const QString& line : lines_)
        text += line;
    return text;
}

void ScrollBack::AddToLastLine(QStringView piece)
{
    lines_.back() += piece;
    characters_ += piece.size();
}

void ScrollBack::DropOldLines()
{
    while (lines_.size() > 1 && (LineCount() > keptLines_ || characters_ > keptCharacters_)) {
        characters_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
        droppedEver_ = true;
    }
}

} // namespace run
