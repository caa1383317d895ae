// Helpers shared by the body writers.
#pragma once

#include "html/body.h"
#include "html/line_template.h"

namespace html::detail {

// The colour texts of one cell: its background and its font.
struct CellColours {
    CellColours(TColor base, TColor font) : bg(base), fg(font) {}
    ColourDigits bg, fg;
};

// The fields that every day cell of a body shares: the memo colours, whose
// texts must outlive them.
inline Fields MemoFields(const CellColours& memo) {
    Fields fields;
    fields[Slot::kMemoBg] = memo.bg.view();
    fields[Slot::kMemoFg] = memo.fg.view();
    return fields;
}

// The fields that every layout's day cell fills: the memo colours (`memo`,
// from MemoFields), the day's number and its own colours, whose texts must
// outlive them.
inline Fields DayFields(const DayText& day, const CellColours& colours, const Fields& memo) {
    Fields fields = memo;
    fields[Slot::kDay] = day.view();
    fields[Slot::kBg] = colours.bg.view();
    fields[Slot::kFg] = colours.fg.view();
    return fields;
}

// A weekday index 0 to 6 for any stored value, so that a label table of seven
// entries is never read out of bounds.
constexpr int WeekdayIndex(int weekday) { return ((weekday % 7) + 7) % 7; }

}  // namespace html::detail
