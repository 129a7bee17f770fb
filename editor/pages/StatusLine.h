#pragma once
// The text an editor page writes into the main window's status line.
#include <cstdint>
#include <string>

namespace pages {

struct StatusInfo {
    int32_t CaretColumn = 0;  // counted from 0
    int32_t CaretLine = 0;    // counted from 0
    bool InsertMode = true;
    bool Modified = false;
    int32_t Worktime = 0;     // seconds the page has been open
};

// Hours, minutes and seconds without leading zeros: 3725 seconds read "1:2:5".
std::string workTimeText(int32_t seconds);

// "X=1 Y=1  |  Insert | Modified | Worktime: 0:1:1" in English (language 2), the German words
// for language 1; any other language leaves the words empty.
std::string statusLineText(int32_t language, const StatusInfo& info);

} // namespace pages
