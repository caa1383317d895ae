// Japan's holidays under the National Holidays Act (国民の祝日に関する法律) of
// 20 July 1948 and its amendments, with the days made holidays by laws of
// their own, for 1948 to 2150. Years after the last one announced follow the
// law as it stands.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/month.h"

namespace model {

inline constexpr std::int32_t kFirstHolidayYear = 1948, kLastHolidayYear = 2150;

constexpr bool HolidaysKnown(std::int32_t year) {
    return year >= kFirstHolidayYear && year <= kLastHolidayYear;
}

enum class HolidayKind {
    National,    // 国民の祝日: a day the law names
    Substitute,  // 振替休日: the day off for a national holiday on a Sunday
    InBetween,   // 国民の休日: a day between two national holidays
    Special,     // a day made a holiday by a law of its own
};

struct Holiday {
    int month, day;
    HolidayKind kind;
    // UTF-8, as the Cabinet Office's table of holidays names the day: "休日"
    // for both a 振替休日 and a 国民の休日.
    std::string_view name;
};

// The holidays of a year in date order; empty unless HolidaysKnown(year).
std::vector<Holiday> HolidaysOfYear(std::int32_t year);

// The holidays of one month of a year in date order; empty for a month
// outside 1 to 12 or a year outside HolidaysKnown.
std::vector<Holiday> HolidaysOfMonth(std::int32_t year, std::int32_t month);

// The days of one month that are holidays; none outside HolidaysKnown.
DaySet HolidayDays(std::int32_t year, std::int32_t month);

// The name that says what the day is: "振替休日" or "国民の休日" where the
// table writes "休日", otherwise the table's name.
std::string_view DescriptiveName(const Holiday& holiday);

// The day of March of the vernal equinox and the day of September of the
// autumnal equinox in Japan, by the usual formula for 1900 to 2150; 0 for
// other years.
int VernalEquinoxDay(std::int32_t year);
int AutumnalEquinoxDay(std::int32_t year);

}  // namespace model
