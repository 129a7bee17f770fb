// The lines shared in chunks: every edit against a plain vector of the same lines, across the
// chunks' splits and their emptying; copies that stay as they were while the original changes;
// versions that tell changed texts apart.
#include "editor/helpers/SharedLines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u32string lineNumbered(size_t n)
{
    std::u32string line = U"line ";
    for (const char c : std::to_string(n))
        line += static_cast<char32_t>(c);
    return line;
}

std::vector<std::u32string> numberedLines(size_t count)
{
    std::vector<std::u32string> lines;
    for (size_t i = 0; i < count; ++i)
        lines.push_back(lineNumbered(i));
    return lines;
}

} // namespace

// Random edits, with runs of inserts and erases in one place that grow a chunk past its split and
// empty others; at each step the lines, read by index and by iteration, are the vector's, and a
// copy taken before stays the text it was.
TEST(SharedLines, EditsMatchAPlainVectorAndCopiesStayAsTheyWere)
{
    for (const size_t start : {size_t{0}, size_t{1}, size_t{700}, size_t{3000}}) {
        SCOPED_TRACE(start);
        std::vector<std::u32string> model = numberedLines(start);
        SharedLines lines(model);
        std::mt19937 random(static_cast<unsigned>(start) + 1);
        size_t made = start;
        for (int step = 0; step < 4000; ++step) {
            const SharedLines copy = lines;
            const std::vector<std::u32string> before = model;
            const uint64_t version = lines.version();
            const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
            const unsigned kind = random() % 10;
            // Runs in one place: a chunk grows past its split, or empties.
            const size_t place = (step / 500) % 2 ? at : std::min(model.size(), size_t{5});
            if (kind < 4 || model.empty()) {
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(place), lineNumbered(made));
                lines.insert(place, lineNumbered(made++));
            } else if (kind < 7) {
                const size_t gone = std::min(place, model.size() - 1);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(gone));
                lines.erase(gone);
            } else if (kind < 9) {
                const size_t edited = at % model.size();
                model[edited] += U"x";
                lines.modifyLine(edited, [](std::u32string& line) { line += U"x"; });
            } else {
                model.push_back(lineNumbered(made));
                lines.push_back(lineNumbered(made++));
            }
            ASSERT_EQ(lines.size(), model.size()) << step;
            if (!model.empty()) {
                ASSERT_EQ(lines[place % model.size()], model[place % model.size()]) << step;
            }
            if (step % 20 == 0) {
                ASSERT_TRUE(lines == model) << step;
                ASSERT_EQ(lines.toVector(), model) << step;
                ASSERT_TRUE(copy == before) << step;
            }
            ASSERT_NE(lines.version(), version) << step;
            ASSERT_EQ(copy.version(), version) << step;
        }
        while (!model.empty()) {
            model.pop_back();
            lines.pop_back();
        }
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(lines.begin(), lines.end());
    }
}

// A copy shares every line until one side changes; then only the chunk changed is the original's
// own, and equal texts compare equal whatever their versions.
TEST(SharedLines, CopiesShareUntilAChange)
{
    SharedLines lines(numberedLines(5000));
    SharedLines copy = lines;
    EXPECT_TRUE(copy.sharesStorageWith(lines));
    EXPECT_EQ(copy.version(), lines.version());
    const std::u32string* far = &lines[4999];
    lines.setLine(0, U"changed");
    EXPECT_FALSE(copy.sharesStorageWith(lines));
    EXPECT_EQ(&lines[4999], far); // the other chunks stay shared
    EXPECT_EQ(copy[0], U"line 0");
    EXPECT_FALSE(copy == lines);
    lines.setLine(0, U"line 0");
    EXPECT_NE(copy.version(), lines.version());
    EXPECT_TRUE(copy == lines);
    // A line changed in place: a copy taken before keeps it as it was.
    const uint64_t unchanged = lines.version();
    lines.modifyLine(1, [](std::u32string& line) { line += U" changed"; });
    EXPECT_EQ(copy[1], U"line 1");
    EXPECT_EQ(lines[1], U"line 1 changed");
    EXPECT_NE(lines.version(), unchanged);

    // Moved away, a text is empty and new.
    const uint64_t version = lines.version();
    SharedLines moved = std::move(lines);
    EXPECT_EQ(moved.version(), version);
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(lines.version(), version);
    EXPECT_THROW(lines[0], std::out_of_range);
    // Two texts made apart never share a version.
    EXPECT_NE(SharedLines({U"a"}).version(), SharedLines({U"a"}).version());
}
