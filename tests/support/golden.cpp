/*
 * Reads the golden-page table and turns each row into an html::PageDescription. LoadCases splits
 * cases.tsv into Case rows. DescriptionOf converts the year and month with StrToInt, looks up the
 * layout, label style and encoding, and parses the colours column with ParseColours. It then
 * colours the classes, sets the holiday class's missing fields from Sunday, colours every day by
 * its class, and finally applies each row's own day colours. TestName and PrintTo give gtest
 * readable names for the cases.
 */
#include "tests/support/golden.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "model/holidays.h"
#include "model/month.h"
#include "rtl/SysUtils.h"

namespace golden {

namespace {

// std::getline drops a trailing empty field: "a\tb\t" gives two fields, not three, and an empty
// line gives none.
std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    return fields;
}

// The class colours named by "sun", "sat", "wk" or "memo".
model::ColourPair* ClassOf(model::ClassColours& classes, const std::string& name) {
    if (name == "sun") return &classes.sunday;
    if (name == "sat") return &classes.saturday;
    if (name == "wk") return &classes.weekday;
    if (name == "memo") return &classes.memo;
    if (name == "hol") return &classes.holiday;
    return nullptr;
}

// The assignment's font flag chooses which half of the pair receives the colour.
void Set(model::ColourPair& pair, const Assignment& a) {
    (a.font ? pair.font : pair.base) = RedBlueExchange(static_cast<TColor>(a.rgb));
}

}  // namespace

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

std::filesystem::path Dir() { return HIBIMAKER_GOLDEN_DIR; }

std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    // An unreadable file yields no lines, so the result is an empty list rather than an error.
    std::ifstream in(Dir() / "cases.tsv");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto f = Fields(line, '\t');
        // A row with the wrong field count becomes a default Case with an empty file name.
        // std::stoi throws on a non-numeric number column.
        if (f.size() != 9) {
            cases.push_back({});
            continue;
        }
        cases.push_back({f[0], f[1], f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), f[6],
                         f[7], f[8] == "on"});
    }
    return cases;
}

std::vector<Assignment> ParseColours(const std::string& text) {
    std::vector<Assignment> out;
    if (text == "-") return out;
    for (const std::string& item : Fields(text, ';')) {
        const auto eq = item.find('=');
        const auto dot = item.find('.');
        // Example "sun.font=FF0000": dot is 3 and eq is 8, so the field is the 4 characters from
        // index 4, "font". A missing dot gives npos, which is larger than eq, so that item throws
        // too.
        if (eq == std::string::npos || dot > eq)
            throw std::invalid_argument("bad colour item: " + item);
        const std::string field = item.substr(dot + 1, eq - dot - 1);
        if (field != "font" && field != "base")
            throw std::invalid_argument("bad colour field: " + field);
        out.push_back({item.substr(0, dot), field == "font",
                       static_cast<std::uint32_t>(std::stoul(item.substr(eq + 1), nullptr, 16))});
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

html::PageDescription DescriptionOf(const Case& c) {
    // Both .value() calls throw for a code the lookups do not know, and StrToInt throws for text
    // that is not an integer.
    html::PageDescription page{.yearText = c.yearText,
                               .monthText = c.monthText,
                               .year = StrToInt(c.yearText),
                               .month = StrToInt(c.monthText),
                               .layout = html::LayoutOfCode(c.typeNo).value(),
                               .labels = html::LabelStyleOfCode(c.youbiNo).value(),
                               .memo = c.memoranNo == 1};
    // No break: if several entries share the option, the last match wins. An unknown option leaves
    // the default encoding.
    for (const html::EncodingChoice& e : html::kEncodings)
        if (e.option == c.encoding) page.encoding = e.encoding;
    const std::vector<Assignment> assignments = ParseColours(c.colours);
    // The holiday pair is cleared first, so the flags below can tell which halves the row set
    // itself.
    page.classes.holiday = {};
    bool holidayFont = false, holidayBase = false;
    for (const Assignment& a : assignments) {
        if (model::ColourPair* pair = ClassOf(page.classes, a.target)) Set(*pair, a);
        if (a.target == "hol") (a.font ? holidayFont : holidayBase) = true;
    }
    if (!holidayFont) page.classes.holiday.font = page.classes.sunday.font;
    if (!holidayBase) page.classes.holiday.base = page.classes.sunday.base;
    // Without holidays the set is empty, so no day falls into the holiday class.
    const model::DaySet holidays =
        c.holidays ? model::HolidayDays(page.year, page.month) : model::DaySet{};
    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(page.year, page.month),
                                      page.classes, holidays);
    // Day colours are applied last so that they override the class colours just spread over the
    // days. at() throws for a day number outside the list.
    for (const Assignment& a : assignments)
        if (a.IsDay()) Set(page.days.at(static_cast<std::size_t>(a.Day())), a);
    return page;
}

std::string TestName(const Case& c, std::size_t index) {
    std::string name = std::to_string(index) + "_";
    // With no '.', rfind gives npos and the whole name is kept. Example: "sun red.htm" at index 3
    // becomes "3_sun_red".
    for (char ch : c.file.substr(0, c.file.rfind('.')))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

}  // namespace golden
