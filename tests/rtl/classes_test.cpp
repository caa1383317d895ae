// The string list: lines appended into one buffer and read back as views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace {

std::vector<std::string> Read(const TStrings& lines) {
    return {lines.begin(), lines.end()};
}

// Copied and in-place lines, empty ones included, keep their own bounds:
// nothing runs into its neighbour, and the text has exactly one CR LF after
// each of them.
TEST(TStrings, AddedAndFilledLinesReadBackInOrder) {
    TStrings lines{"<html>", ""};
    lines.Add("abc");
    char* filled = lines.AddBlanks(6);
    filled[2] = 'x';
    filled[5] = 'y';
    lines.AddBlanks(0);
    lines.Add("日記入欄");

    const std::vector<std::string> expected = {"<html>", "", "abc", "  x  y", "", "日記入欄"};
    ASSERT_EQ(lines.Count(), 6);
    EXPECT_EQ(Read(lines), expected);
    for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines.Text(), "<html>\r\n\r\nabc\r\n  x  y\r\n\r\n日記入欄\r\n");
    EXPECT_THROW(lines[6], std::out_of_range);
    EXPECT_THROW(lines[-1], std::out_of_range);
}

// Many lines of varied length move both buffers many times over, and making
// room halfway moves the lines written so far once more; every line still
// reads back whole, and a line filled in place keeps what was written.
TEST(TStrings, LinesSurviveGrowthOfTheBuffer) {
    TStrings lines;
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i) {
        if (i == 1000) lines.Reserve(1500, 30000);  // room for some, not all, of the rest
        std::string line(i % 37, static_cast<char>('a' + i % 26));
        line += std::to_string(i);
        if (i % 2 == 0) {
            lines.Add(line);
        } else {
            char* out = lines.AddBlanks(line.size());
            line.copy(out, line.size());
        }
        expected.push_back(line);
    }
    ASSERT_EQ(lines.Count(), 2000);
    EXPECT_EQ(Read(lines), expected);
    EXPECT_EQ(lines[1999], expected[1999]);
}

// A copy is a list of its own; a list moved from is empty and usable; lines
// written straight into the text (scratch past them included) read back whole.
TEST(TStrings, CopiesMovesAndLinesWrittenInPlace) {
    TStrings lines{"<html>", "abc"};
    constexpr std::string_view kWritten = "xy\r\n\r\nzzz\r\n" "SCRATCH-SCRATCH-";
    char* out = lines.Room(kWritten.size());
    kWritten.copy(out, kWritten.size());
    lines.LinesWritten(6);
    EXPECT_EQ(lines.Text(), "<html>\r\nabc\r\nxy\r\n\r\n");  // the scratch is not part of it

    TStrings copy = lines;
    copy.Add("more");
    EXPECT_EQ(Read(lines), (std::vector<std::string>{"<html>", "abc", "xy", ""}));
    EXPECT_EQ(Read(copy), (std::vector<std::string>{"<html>", "abc", "xy", "", "more"}));
    copy = lines;
    EXPECT_EQ(copy.Text(), lines.Text());

    TStrings moved = std::move(copy);
    EXPECT_EQ(moved.Text(), lines.Text());
    EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move): moved from is empty
    EXPECT_EQ(copy.Text(), "");
    copy.Add("again");
    EXPECT_EQ(Read(copy), std::vector<std::string>{"again"});
    moved = std::move(copy);
    EXPECT_EQ(Read(moved), std::vector<std::string>{"again"});
    EXPECT_EQ(copy.Count(), 0);
}

// Lines said to be written past the room there is are refused, and the text
// stays as it was.
TEST(TStrings, LinesWrittenPastTheRoomAreRefused) {
    TStrings lines{"<html>"};
    char* out = lines.Room(3);
    EXPECT_THROW(lines.LinesWritten(SIZE_MAX), std::out_of_range);
    EXPECT_EQ(lines.Text(), "<html>\r\n");
    std::memcpy(out, "a\r\n", 3);
    lines.LinesWritten(3);
    EXPECT_EQ(Read(lines), (std::vector<std::string>{"<html>", "a"}));
}

// Lines written in place are found from their line breaks when read: counted
// between writes, after a line added otherwise, and each found once.
TEST(TStrings, LinesWrittenInPlaceAreFoundWhenRead) {
    TStrings lines{"<html>"};
    const auto write = [&](std::string_view text) {
        char* out = lines.Room(text.size());
        lines.LinesWritten(text.copy(out, text.size()));
    };
    write("a\r\nbb\r\n");
    EXPECT_EQ(lines.Count(), 3);
    write("\r\nccc\r\n");
    lines.Add("d");
    write("e\r\n");
    EXPECT_EQ(lines[6], "e");
    EXPECT_EQ(Read(lines),
              (std::vector<std::string>{"<html>", "a", "bb", "", "ccc", "d", "e"}));
    EXPECT_EQ(lines.Text(), "<html>\r\na\r\nbb\r\n\r\nccc\r\nd\r\ne\r\n");
}

}  // namespace

// Components are found by name through an index that renaming, destroying
// and names shared by two components must all keep true.
TEST(TComponent, FindsOwnedComponentsByTheirCurrentNames) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    auto* unnamed = new TComponent(&owner);
    a->SetName("a");
    b->SetName("b");
    EXPECT_EQ(owner.FindComponent("a"), a);
    EXPECT_EQ(owner.FindComponent("b"), b);
    EXPECT_EQ(owner.FindComponent(""), unnamed);
    EXPECT_EQ(owner.FindComponent("c"), nullptr);

    a->SetName("c");  // renamed: found under the new name only
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
    EXPECT_EQ(owner.FindComponent("c"), a);

    b->SetName("c");  // two of one name: either; the other once one goes
    EXPECT_NE(owner.FindComponent("c"), nullptr);
    EXPECT_EQ(owner.FindComponent("b"), nullptr);
    delete a;
    EXPECT_EQ(owner.FindComponent("c"), b);
    delete b;
    EXPECT_EQ(owner.FindComponent("c"), nullptr);
    EXPECT_EQ(owner.Components().size(), 1u);

    TComponent other;  // a name is looked up among one owner's components
    (new TComponent(&other))->SetName("d");
    EXPECT_EQ(owner.FindComponent("d"), nullptr);
}
