// The colours of the days: each day's own text and background colour, and
// the colours of the classes of days that they start from.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/colour.h"

namespace model {

// A text (font) colour and a background colour.
struct ColourPair {
    TColor font = clBlack;
    TColor base = clBlack;
    bool operator==(const ColourPair&) const = default;
};

// The classes of days that share one pair of colours each.
enum class DayClass { Weekday, Saturday, Sunday };

// The class of a weekday, 0 = Sunday ... 6 = Saturday.
constexpr DayClass ClassOfWeekday(int weekday) {
    if (weekday == 0) return DayClass::Sunday;
    if (weekday == 6) return DayClass::Saturday;
    return DayClass::Weekday;
}

// The colours of each class of days, and of the memo column.
struct ClassColours {
    ColourPair weekday, saturday, sunday, memo;

    const ColourPair& Of(DayClass dayClass) const;
    bool operator==(const ClassColours&) const = default;
};

// The class colours at the start of a run: black on white for weekdays and
// the memo column, black on aqua for Saturdays, black on fuchsia for Sundays.
inline constexpr ClassColours kStartClassColours{
    .weekday = {clBlack, clWhite},
    .saturday = {clBlack, clAqua},
    .sunday = {clBlack, clFuchsia},
    .memo = {clBlack, clWhite},
};

// Each day's own colours, indexed by day number 1 to 31; entry 0 is unused.
using DayColours = std::array<ColourPair, 32>;

// Every day 1 to 31 in the colours of its class, for the month whose day
// before day 1 falls on weekday `youbi_zero`. Days past the month's end get
// the colours they would have if the month went on.
DayColours ColoursByClass(int youbi_zero, const ClassColours& classes);

}  // namespace model
