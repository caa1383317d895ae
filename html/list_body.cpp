// Body rows of the list layouts: one row per day (one column), or sixteen rows
// holding day r on the left and day r + 16 on the right (two columns).
#include "html/body.h"
#include "html/body_common.h"
#include "html/line_template.h"

namespace html {

using detail::BlockSpec;
using detail::LineSpec;

namespace {

// One-column list, one day per outer row. The inner row stays open.
constexpr LineSpec kOneColumnLines[] = {
    {2, "<tr>"},
    {4, R"(<td><table border="0" width="100%"><tr>)"},
    {6, R"(<td bgcolor="#{bg}"><font color="#{fg}">)"},
    {8, "{d} {name}"},
    {6, "</font></td>"},
    {4, "</table></td>"},
    {2, "</tr>"},
};
constexpr BlockSpec kOneColumn{kOneColumnLines};

// One-column list with memo cell; no blank between number and label.
constexpr LineSpec kOneColumnMemoLines[] = {
    {2, "<tr>"},
    {4, R"(<td><table border="0" width="100%"><tr>)"},
    {6, R"(<td bgcolor="#{bg}" width="30%"><font color="#{fg}">)"},
    {8, "{d}{name}"},
    {6, "</font></td>"},
    {6, R"(<td bgcolor="#{mbg}" width="70%"><font color="#{mfg}">)"},
    {0, "<!-- {d}日記入欄 -->"},
    {6, "</font></td></tr>"},
    {4, "</table></td>"},
    {2, "</tr>"},
};
constexpr BlockSpec kOneColumnMemo{kOneColumnMemoLines};

// Day block of the two-column list; the outer row lines come from the caller.
constexpr LineSpec kTwoColumnLines[] = {
    {4, R"(<td><table border="0" width="100%">)"},
    {6, "<tr>"},
    {8, R"(<td bgcolor="#{bg}"><font color="#{fg}">)"},
    {10, "{d} {name}"},
    {8, "</font></td>"},
    {6, "</tr>"},
    {4, "</table></td>"},
};
constexpr BlockSpec kTwoColumn{kTwoColumnLines};

constexpr LineSpec kTwoColumnMemoLines[] = {
    {4, R"(<td><table border="0" width="100%">)"},
    {6, "<tr>"},
    {8, R"(<td bgcolor="#{bg}" width="30%"><font color="#{fg}">)"},
    {10, "{d} {name}"},
    {8, "</font></td>"},
    {8, R"(<td bgcolor="#{mbg}" width="70%"><font color="#{mfg}">)"},
    {0, "<!-- {d}日記入欄 -->"},
    {8, "</font></td>"},
    {6, "</tr>"},
    {4, "</table></td>"},
};
constexpr BlockSpec kTwoColumnMemo{kTwoColumnMemoLines};

// The outer row of the two-column list, around one or two day blocks.
constexpr BlockSpec kRowOpen{LineSpec{2, "<tr>"}};
constexpr BlockSpec kRowClose{LineSpec{2, "</tr>"}};

constexpr int kTwoColumnRows = 16;

class ListWriter {
public:
    ListWriter(Lines& doc, const BodyInput& in)
        : doc_(doc), in_(in) {}

    void OneColumn() {
        const BlockSpec& block = in_.memo ? kOneColumnMemo : kOneColumn;
        for (int d = 1; d <= in_.tuki_days; ++d) Day(block, d);
    }

    void TwoColumns() {
        const BlockSpec& block = in_.memo ? kTwoColumnMemo : kTwoColumn;
        for (int r = 1; r <= kTwoColumnRows; ++r) {
            detail::AppendLine(doc_, kRowOpen);
            Day(block, r);
            if (r + kTwoColumnRows <= in_.tuki_days) Day(block, r + kTwoColumnRows);
            detail::AppendLine(doc_, kRowClose);
        }
    }

private:
    void Day(const BlockSpec& block, int d) {
        const model::DayRec& rec = (*in_.dayTbl)[d];
        const detail::DayText day(d);
        const detail::CellColours colours(rec.base, rec.font);
        detail::Fields fields = detail::DayFields(day, colours, memo_);
        fields[detail::Slot::kName] = in_.youbiName[detail::WeekdayIndex(rec.youbi)];
        detail::AppendBlock(doc_, block, fields);
    }

    Lines& doc_;
    const BodyInput& in_;
    const detail::CellColours memoColours_{in_.classColour[kMemoBase], in_.classColour[kMemoFont]};
    const detail::Fields memo_ = detail::MemoFields(memoColours_);
};

}  // namespace

void WriteListBody(Lines& doc, const BodyInput& in) {
    ListWriter writer(doc, in);
    if (in.layout == Layout::TwoColumnList)
        writer.TwoColumns();
    else
        writer.OneColumn();
}

}  // namespace html
