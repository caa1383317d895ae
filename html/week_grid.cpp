// Body rows of the week grids: an optional header row of weekday labels, then
// the days in seven columns, Sunday first or Sunday last.
#include <array>
#include <utility>

#include "html/body.h"
#include "html/body_common.h"
#include "html/line_template.h"

namespace html {

using detail::BlockSpec;
using detail::kLayoutIndent;
using detail::LineSpec;

namespace {

struct GridLayout {
    detail::LayoutIndent headerOpenIndent;  // indent of the header row's <tr>
    detail::LayoutIndent memoBreakIndent;   // indent of the row break inside a memo cell
    std::array<int, 7> column;  // weekday shown in each column, left to right
};

constexpr GridLayout kSundayLeft{4, 8, {0, 1, 2, 3, 4, 5, 6}};
constexpr GridLayout kSundayRight{2, 6, {1, 2, 3, 4, 5, 6, 0}};

constexpr LineSpec kHeaderCellLines[] = {
    {6, R"(<td bgcolor="#{bg}" width="14%"><font color ="#{fg}">)"},
    {0, "{name}"},
    {6, "</font></td>"},
};
constexpr BlockSpec kHeaderCell{kHeaderCellLines};

constexpr LineSpec kDayCellLines[] = {
    {6, R"(<td bgcolor="#{bg}"><font color ="#{fg}">)"},
    {8, "{d}"},
    {6, "</font></td>"},
};
constexpr BlockSpec kDayCell{kDayCellLines};

// The outer <td> of a memo cell is never closed; the memo area's font tag has
// no blank before "=" unlike the day cells.
constexpr LineSpec kMemoDayCellLines[] = {
    {6, R"(<td><table border="0" width="100%"><tr>)"},
    {8, R"(<td bgcolor="#{bg}"><font color ="#{fg}">)"},
    {12, "{d}"},
    {8, "</font></td>"},
    {kLayoutIndent, "</tr><tr>"},
    {8, R"(<td bgcolor="#{mbg}"><font color="#{mfg}">)"},
    {0, "\u3000<!-- {d}日記入欄 -->"},
    {8, "</font></td></tr></table>"},
};
constexpr BlockSpec kMemoDayCell{kMemoDayCellLines};

// The row lines differ in indent: header row opened per layout and closed
// at 4, first day row opened at 6, row breaks at 4, last row closed at 5.
constexpr BlockSpec kHeaderOpen{LineSpec{kLayoutIndent, "<tr>"}};
constexpr BlockSpec kHeaderClose{LineSpec{4, "</tr>"}};
constexpr BlockSpec kDaysOpen{LineSpec{6, "<tr>"}};
constexpr BlockSpec kLeadInCell{LineSpec{6, "<td></td>"}};
constexpr BlockSpec kRowBreak{LineSpec{4, "</tr><tr>"}};
constexpr BlockSpec kDaysClose{LineSpec{5, "</tr>"}};

class GridWriter {
public:
    GridWriter(Lines& doc, const BodyInput& in, const GridLayout& layout)
        : doc_(doc),
          in_(in),
          layout_(layout),
          youbiZero_(detail::WeekdayIndex(in.youbi_zero)) {}

    void Write() {
        const BlockSpec& cell = in_.memo ? kMemoDayCell : kDayCell;
        if (in_.labels != LabelStyle::None) HeaderRow();
        detail::AppendLine(doc_, kDaysOpen);
        for (int i = 0; i < LeadIn(); ++i) detail::AppendLine(doc_, kLeadInCell);
        int count = youbiZero_;
        for (int d = 1; d <= in_.tuki_days; ++d) {
            DayCell(cell, d);
            ++count;
            const bool endsRow = count % 7 == layout_.column[6];
            if (endsRow && d != in_.tuki_days) detail::AppendLine(doc_, kRowBreak);
        }
        detail::AppendLine(doc_, kDaysClose);
    }

private:
    // Empty cells before day 1: the column of day 1's weekday.
    int LeadIn() const {
        const int firstWeekday = (youbiZero_ + 1) % 7;
        return (firstWeekday - layout_.column[0] + 7) % 7;
    }

    void HeaderRow() {
        kHeaderOpen.AppendTo(doc_, {}, layout_.headerOpenIndent);
        for (int w : layout_.column) {
            const auto [base, font] = ClassColourIndices(w);
            const detail::CellColours colours(in_.classColour[base], in_.classColour[font]);
            detail::Fields fields;
            fields[detail::Slot::kName] = in_.youbiName[w];
            fields[detail::Slot::kBg] = colours.bg.view();
            fields[detail::Slot::kFg] = colours.fg.view();
            detail::AppendBlock(doc_, kHeaderCell, fields);
        }
        detail::AppendLine(doc_, kHeaderClose);
    }

    // Background and font entries of the class colours of a weekday.
    static std::pair<ClassColourIndex, ClassColourIndex> ClassColourIndices(int weekday) {
        switch (model::ClassOfWeekday(weekday)) {
            case model::DayClass::Sunday:
                return {kSunBase, kSunFont};
            case model::DayClass::Saturday:
                return {kSatBase, kSatFont};
            case model::DayClass::Weekday:
            case model::DayClass::Holiday:  // a weekday as such is never a holiday
                break;
        }
        return {kWeekdayBase, kWeekdayFont};
    }

    void DayCell(const BlockSpec& cell, int d) {
        const model::DayRec& rec = (*in_.dayTbl)[d];
        const detail::DayText day(d);
        const detail::CellColours colours(rec.base, rec.font);
        detail::AppendBlock(doc_, cell, detail::DayFields(day, colours, memo_),
                            layout_.memoBreakIndent);
    }

    Lines& doc_;
    const BodyInput& in_;
    const GridLayout& layout_;
    const int youbiZero_;
    const detail::CellColours memoColours_{in_.classColour[kMemoBase], in_.classColour[kMemoFont]};
    const detail::Fields memo_ = detail::MemoFields(memoColours_);
};

}  // namespace

void WriteWeekGrid(Lines& doc, const BodyInput& in) {
    GridWriter(doc, in, in.layout == Layout::GridSundayRight ? kSundayRight : kSundayLeft).Write();
}

}  // namespace html
