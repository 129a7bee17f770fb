#pragma once
// Where the bookmarks window asks for a bookmark's name: the pickers library's name dialog, or a
// script in tests. An empty answer (also Cancel) adds nothing.
#include <string>

class BookmarkNamePrompt {
public:
    virtual ~BookmarkNamePrompt() = default;
    virtual std::string AskName(const std::string& defaultName) = 0;
};

class PickersBookmarkNamePrompt : public BookmarkNamePrompt {
public:
    std::string AskName(const std::string& defaultName) override;
};
