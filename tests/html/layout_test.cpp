// Structure of the body rows over every month shape and every option
// combination: line counts, which days share a row, and the week-grid edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "html/page.h"
#include "model/month.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// A month whose day before day 1 falls on `youbiZero` and that has `days`
// days: every such shape occurs between 2000 and 2100.
std::pair<int, int> MonthShaped(int youbiZero, int days) {
    for (int year = 2000; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month)
            if (model::WeekdayBeforeFirst(year, month) == youbiZero &&
                model::DaysInMonth(year, month) == days)
                return {year, month};
    ADD_FAILURE() << "no month of that shape";
    return {2000, 1};
}

const html::Layout kLayoutOf[] = {html::Layout::List, html::Layout::TwoColumnList,
                                  html::Layout::GridSundayLeft, html::Layout::GridSundayRight};
const html::LabelStyle kLabelsOf[] = {html::LabelStyle::None, html::LabelStyle::Letter,
                                      html::LabelStyle::ThreeLetters, html::LabelStyle::Kanji};

// The body rows alone of the month's page, written by the page's own sequence
// (the four tail lines are dropped).
html::Lines WriteBody(int typeNo, int youbiNo, int memoranNo, int year, int month) {
    html::PageDescription page{.yearText = std::to_string(year),
                               .monthText = std::to_string(month),
                               .year = year,
                               .month = month,
                               .layout = kLayoutOf[typeNo],
                               .labels = kLabelsOf[youbiNo],
                               .memo = memoranNo == 1};
    html::Lines all;
    html::WriteBodyAndTail(all, page);
    html::Lines body;
    for (int i = 0; i + 4 < all.Count(); ++i) body.Add(all[i]);
    return body;
}

// The day number of a day line (blanks, then the number first), or 0.
int DayOfLine(std::string_view line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(line[start])))
        return 0;
    return std::stoi(std::string(line.substr(start)));
}

// Days grouped by outer row: each line equal to one of `rowEnds` closes a row.
Rows DaysByRow(const html::Lines& lines, const std::vector<std::string>& rowEnds) {
    Rows rows(1);
    for (std::string_view line : lines) {
        if (std::find(rowEnds.begin(), rowEnds.end(), line) != rowEnds.end()) {
            rows.emplace_back();
        } else if (const int d = DayOfLine(line)) {
            rows.back().push_back(d);
        }
    }
    rows.pop_back();  // nothing follows the last row end
    return rows;
}

// List rows close with "  </tr>"; grid rows with a row break "    </tr><tr>" or
// the last closing line "     </tr>". Inner rows differ in indent.
const std::vector<std::string> kListRowEnd = {"  </tr>"};
const std::vector<std::string> kGridRowEnds = {"    </tr><tr>", "     </tr>"};

// Lead-in of a week grid: the column of day 1.
int LeadIn(int typeNo, int youbiZero) { return typeNo == 2 ? (youbiZero + 1) % 7 : youbiZero; }

// Rows of the list layouts: one day per row, or days r and r + 16.
Rows ExpectedListRows(int typeNo, int days) {
    Rows rows;
    if (typeNo == 0) {
        for (int d = 1; d <= days; ++d) rows.push_back({d});
    } else {
        for (int r = 1; r <= 16; ++r) rows.push_back(r + 16 <= days ? std::vector{r, r + 16}
                                                                     : std::vector{r});
    }
    return rows;
}

// Rows of a week grid: day d stands at grid position k + d, seven to a row.
Rows ExpectedGridRows(int k, int days) {
    Rows rows((k + days + 6) / 7);
    for (int d = 1; d <= days; ++d) rows[(k + d - 1) / 7].push_back(d);
    return rows;
}

int ExpectedLineCount(int typeNo, int youbiNo, int memoranNo, int youbiZero, int days) {
    const int perDay = typeNo <= 1 ? (memoranNo ? 10 : 7) : (memoranNo ? 8 : 3);
    if (typeNo == 0) return perDay * days;
    if (typeNo == 1) return 32 + perDay * days;
    const int k = LeadIn(typeNo, youbiZero);
    const int dayRows = (k + days + 6) / 7;
    return (youbiNo ? 23 : 0) + 1 + k + perDay * days + (dayRows - 1) + 1;
}

TEST(BodyLayout, LineCountsAndRowsForEveryMonthShapeAndOption) {
    for (int youbiZero = 0; youbiZero < 7; ++youbiZero)
        for (int days = 28; days <= 31; ++days) {
            const auto [year, month] = MonthShaped(youbiZero, days);
            for (int typeNo = 0; typeNo < 4; ++typeNo)
                for (int youbiNo = 0; youbiNo < 4; ++youbiNo)
                    for (int memoranNo = 0; memoranNo < 2; ++memoranNo) {
                        SCOPED_TRACE(testing::Message()
                                     << "youbi_zero " << youbiZero << ", " << days << " days, type "
                                     << typeNo << ", labels " << youbiNo << ", memo " << memoranNo);
                        const html::Lines lines = WriteBody(typeNo, youbiNo, memoranNo, year, month);
                        EXPECT_EQ(lines.Count(),
                                  ExpectedLineCount(typeNo, youbiNo, memoranNo, youbiZero, days));
                        if (typeNo <= 1) {
                            EXPECT_EQ(DaysByRow(lines, kListRowEnd),
                                      ExpectedListRows(typeNo, days));
                        } else {
                            const int k = LeadIn(typeNo, youbiZero);
                            EXPECT_EQ(std::count(lines.begin(), lines.end(),
                                                 "      <td></td>"),
                                      k);
                            EXPECT_EQ(DaysByRow(lines, kGridRowEnds),
                                      ExpectedGridRows(k, days));
                        }
                    }
        }
}

// The year as typed goes into the title whole, however long, and the lines
// after it keep their text: from no blanks before the digits to more than the
// room a page is given at first.
TEST(PageHead, TitleHoldsTheYearAsTypedWhateverItsLength) {
    html::PageDescription page{.yearText = "2025", .monthText = "10", .year = 2025,
                               .month = 10, .layout = html::Layout::GridSundayLeft,
                               .labels = html::LabelStyle::Kanji, .memo = true};
    const std::string plain = html::BuildPage(page);
    const std::string title = "<title> 2025";
    for (std::size_t blanks : {1, 3, 4, 7, 12, 13, 29, 45, 200, 20000}) {
        page.yearText = std::string(blanks, ' ') + "2025";
        std::string expected = plain;
        expected.replace(expected.find(title), title.size(), "<title> " + page.yearText);
        EXPECT_EQ(html::BuildPage(page), expected) << blanks << " blanks";
    }
}

// Months named by the layouts' edge cases, with their rows written out.
struct GridCase {
    int year, month, typeNo;
    int leadIn;
    std::vector<int> lastDayOfRow;  // of every day row, the last row included
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.year << "-" << c.month << " type " << c.typeNo;
}

class GridEdge : public testing::TestWithParam<GridCase> {};

TEST_P(GridEdge, LeadInAndRows) {
    const GridCase& c = GetParam();
    const html::Lines lines = WriteBody(c.typeNo, 0, 0, c.year, c.month);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "      <td></td>"), c.leadIn);
    std::vector<int> lastDays;
    for (const auto& row : DaysByRow(lines, kGridRowEnds)) lastDays.push_back(row.back());
    EXPECT_EQ(lastDays, c.lastDayOfRow);
    // No empty cells complete the last row.
    const int last = lines.Count() - 1;
    EXPECT_EQ(lines[last - 1], "      </font></td>");
    EXPECT_EQ(lines[last], "     </tr>");
}

INSTANTIATE_TEST_SUITE_P(
    Months, GridEdge,
    testing::Values(
        // February 2026 begins on a Sunday: four rows Sunday-left.
        GridCase{2026, 2, 2, 0, {7, 14, 21, 28}},
        GridCase{2026, 2, 3, 6, {1, 8, 15, 22, 28}},
        // February 2021 begins on a Monday: four full rows Sunday-right.
        GridCase{2021, 2, 2, 1, {6, 13, 20, 27, 28}},
        GridCase{2021, 2, 3, 0, {7, 14, 21, 28}},
        // November 2025 begins on a Saturday: six rows Sunday-left.
        GridCase{2025, 11, 2, 6, {1, 8, 15, 22, 29, 30}},
        GridCase{2025, 11, 3, 5, {2, 9, 16, 23, 30}},
        // August 2025, 31 days from a Friday; June 2025, 30 days from a Sunday.
        GridCase{2025, 8, 2, 5, {2, 9, 16, 23, 30, 31}},
        GridCase{2025, 6, 3, 6, {1, 8, 15, 22, 29, 30}}));

}  // namespace
