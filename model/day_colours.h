// The colours of the days: each day's own text and background colour, and
// the colours of the classes of days that they start from.
#pragma once

#include <array>
#include <cstdint>

#include "model/month.h"
#include "rtl/colour.h"

namespace model {

// A text (font) colour and a background colour.
struct ColourPair {
    TColor font = clBlack;
    TColor base = clBlack;
    bool operator==(const ColourPair&) const = default;
};

// The classes of days that share one pair of colours each. Holidays are a
// class of their own only where a page colours them.
enum class DayClass { Weekday, Saturday, Sunday, Holiday };

// The class of a weekday, 0 = Sunday ... 6 = Saturday.
constexpr DayClass ClassOfWeekday(int weekday) {
    if (weekday == 0) return DayClass::Sunday;
    if (weekday == 6) return DayClass::Saturday;
    return DayClass::Weekday;
}

// The colours of each class of days, and of the memo column.
struct ClassColours {
    ColourPair weekday, saturday, sunday, memo, holiday;

    const ColourPair& Of(DayClass dayClass) const;
    bool operator==(const ClassColours&) const = default;
};

// The class colours at the start of a run: black on white for weekdays and
// the memo column, black on aqua for Saturdays, black on fuchsia for Sundays
// and for holidays.
inline constexpr ClassColours kStartClassColours{
    .weekday = {clBlack, clWhite},
    .saturday = {clBlack, clAqua},
    .sunday = {clBlack, clFuchsia},
    .memo = {clBlack, clWhite},
    .holiday = {clBlack, clFuchsia},
};

// Each day's own colours, indexed by day number 1 to 31; entry 0 is unused.
using DayColours = std::array<ColourPair, 32>;

// The class of day d of the month whose day before day 1 falls on weekday
// `youbi_zero`: Holiday for the days in `holidays`, else its weekday's class.
DayClass ClassOfDay(int youbi_zero, int d, const DaySet& holidays = {});

// Every day 1 to 31 in the colours of its class (ClassOfDay). Days past the
// month's end get the colours they would have if the month went on.
DayColours ColoursByClass(int youbi_zero, const ClassColours& classes,
                          const DaySet& holidays = {});

}  // namespace model
