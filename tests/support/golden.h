// The table of golden pages (tests/golden/cases.tsv), read the same way by
// every test that builds those pages, through the page writer or the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "html/page.h"

namespace golden {

// One colour of the colours column, "target.field=RRGGBB": target is "sun",
// "sat", "wk", "memo", "hol" or "dayN"; field is "font" or "base".
struct Assignment {
    std::string target;
    bool font = false;
    std::uint32_t rgb = 0;  // as written: red in bits 16-23

    bool IsDay() const { return target.rfind("day", 0) == 0; }
    int Day() const { return std::stoi(target.substr(3)); }
};

// One row of the table.
struct Case {
    std::string file;  // empty for a malformed row, so that it fails visibly
    std::string yearText, monthText;
    int typeNo = 0, youbiNo = 0, memoranNo = 0;
    std::string colours = "-";  // "-" or ";"-separated assignments
    std::string encoding = "shift_jis";  // as the command line names it
    bool holidays = false;               // coloured in the holiday class's colours
};

// Names the case by its file in a test's messages.
void PrintTo(const Case& c, std::ostream* os);

// The folder of the stored pages and their table.
std::filesystem::path Dir();

// Every row after the header line.
std::vector<Case> LoadCases();

// The assignments of a colours column, in order; "-" has none. Raises
// std::invalid_argument for an item without "=" or with an unknown field.
std::vector<Assignment> ParseColours(const std::string& text);

// The whole content of a file, bytes as they are; empty if it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The page a row describes: the classes coloured first, then every day in
// its class colours, then the days' own colours in order, as a user of the
// window would colour them. With holidays, the holiday class takes the
// Sunday class's colours as the row gives them unless the row colours it.
// Raises for a row the table cannot hold.
html::PageDescription DescriptionOf(const Case& c);

// A test name for the case: its index and file name without the extension,
// letters and digits kept, everything else "_".
std::string TestName(const Case& c, std::size_t index);

}  // namespace golden
