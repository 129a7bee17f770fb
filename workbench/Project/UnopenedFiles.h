#pragma once
// The files a project command could not open (or copy), named together in one box when it is
// done: a project that lists thousands of missing files asks for one click, not thousands. The
// box names the first ones and says how many more there are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

class UnopenedFiles {
public:
    // How many names the box lists before "and N more".
    static constexpr std::size_t kNamed = 20;

    void Add(std::string name) { names_.push_back(std::move(name)); }
    bool Empty() const { return names_.empty(); }

    // What the box puts before ER_M_CANTOPENFILE: "<name>: " for one file; for several, one
    // name a line, then the catalogue's "and N more" when there are more than kNamed.
    std::string Prefix() const;
    // The one box; nothing when every file opened.
    void Report() const;
    // The same box with another message and title.
    void Report(std::string_view message, std::string_view title) const;

private:
    std::vector<std::string> names_;
};

} // namespace workbench
