// The weekday classes whose cells share a pair of colours.
#pragma once

#include "rtl/colour.h"

namespace model {

// The three weekday classes that share one pair of colours each.
enum class WeekdayClass { Sunday, Saturday, Weekday };

constexpr WeekdayClass ClassOfWeekday(int weekday) {
    if (weekday == 0) return WeekdayClass::Sunday;
    if (weekday == 6) return WeekdayClass::Saturday;
    return WeekdayClass::Weekday;
}

}  // namespace model
