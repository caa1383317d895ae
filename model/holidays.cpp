#include "model/holidays.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace model {

namespace {

using Date = std::chrono::sys_days;
using std::chrono::days;

constexpr Date DateOf(std::int32_t year, unsigned month, unsigned day) {
    return Date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

bool IsSunday(Date date) { return std::chrono::weekday{date} == std::chrono::Sunday; }

// A rule still in force holds to the last year known.
constexpr std::int32_t kNow = kLastHolidayYear;

enum class DateRule { Fixed, NthMonday, VernalEquinox, AutumnalEquinox };

// A national holiday as the law has named and placed it over a span of years.
struct NationalDay {
    std::string_view name;
    std::int32_t first_year, last_year;
    DateRule rule;
    unsigned month = 0;
    unsigned day = 0;         // for a fixed date
    unsigned nth_monday = 0;  // for a day on a given Monday of its month
};

constexpr NationalDay Fixed(std::string_view name, std::int32_t first_year, std::int32_t last_year,
                            unsigned month, unsigned day) {
    return {name, first_year, last_year, DateRule::Fixed, month, day};
}

constexpr NationalDay NthMonday(std::string_view name, std::int32_t first_year,
                                std::int32_t last_year, unsigned month, unsigned nth) {
    return {name, first_year, last_year, DateRule::NthMonday, month, 0, nth};
}

constexpr NationalDay Equinox(std::string_view name, std::int32_t first_year, DateRule equinox) {
    return {name, first_year, kNow, equinox};
}

// The law came into force on 20 July 1948, so that year kept only the days
// from the autumnal equinox on.
constexpr NationalDay kNationalDays[] = {
    Fixed("元日", 1949, kNow, 1, 1),
    Fixed("成人の日", 1949, 1999, 1, 15),
    NthMonday("成人の日", 2000, kNow, 1, 2),
    Fixed("建国記念の日", 1967, kNow, 2, 11),
    Fixed("天皇誕生日", 2020, kNow, 2, 23),
    Equinox("春分の日", 1949, DateRule::VernalEquinox),
    Fixed("天皇誕生日", 1949, 1988, 4, 29),
    Fixed("みどりの日", 1989, 2006, 4, 29),
    Fixed("昭和の日", 2007, kNow, 4, 29),
    Fixed("憲法記念日", 1949, kNow, 5, 3),
    Fixed("みどりの日", 2007, kNow, 5, 4),
    Fixed("こどもの日", 1949, kNow, 5, 5),
    Fixed("海の日", 1996, 2002, 7, 20),
    NthMonday("海の日", 2003, kNow, 7, 3),
    Fixed("山の日", 2016, kNow, 8, 11),
    Fixed("敬老の日", 1966, 2002, 9, 15),
    NthMonday("敬老の日", 2003, kNow, 9, 3),
    Equinox("秋分の日", 1948, DateRule::AutumnalEquinox),
    Fixed("体育の日", 1966, 1999, 10, 10),
    NthMonday("体育の日", 2000, 2018, 10, 2),
    // The new name came into force in 2020; the Cabinet Office's table
    // gives 2019's day both.
    NthMonday("体育の日（スポーツの日）", 2019, 2019, 10, 2),
    NthMonday("スポーツの日", 2020, kNow, 10, 2),
    Fixed("文化の日", 1948, kNow, 11, 3),
    Fixed("勤労感謝の日", 1948, kNow, 11, 23),
    Fixed("天皇誕生日", 1989, 2018, 12, 23),
};

// Where a national holiday was kept in a year other than by its rule (the
// Tokyo Olympic Games of 2020, held in 2021).
struct MovedDay {
    std::int32_t year;
    std::string_view name;
    unsigned month, day;
};

constexpr MovedDay kMovedDays[] = {
    {2020, "海の日", 7, 23}, {2020, "スポーツの日", 7, 24}, {2020, "山の日", 8, 10},
    {2021, "海の日", 7, 22}, {2021, "スポーツの日", 7, 23}, {2021, "山の日", 8, 8},
};

struct SpecialDay {
    std::int32_t year;
    unsigned month, day;
    std::string_view name;
};

// Days made holidays by laws of their own: two imperial weddings, the Showa
// Emperor's funeral, and the enthronement days of 1990 and 2019. The 2019
// law counts its days as national holidays for the substitute and in-between
// rules; the earlier laws say nothing of it, but none of their days falls
// on a Sunday or two days from a holiday, so all are counted alike.
constexpr SpecialDay kSpecialDays[] = {
    {1959, 4, 10, "結婚の儀"}, {1989, 2, 24, "大喪の礼"},        {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "結婚の儀"},  {2019, 5, 1, "休日（祝日扱い）"}, {2019, 10, 22, "休日（祝日扱い）"},
};

constexpr std::string_view kDayOffName = "休日";

// A national holiday on a Sunday makes the next day a holiday from this day
// on; before 2007 only when that day was not a national holiday itself.
constexpr Date kSubstitutesStart = DateOf(1973, 4, 12);
// A day between two national holidays is a holiday from this day on.
constexpr Date kInBetweenStart = DateOf(1985, 12, 27);
// From 2007 the substitute is the first day after the Sunday that is not a
// national holiday, and a day between two national holidays is one even on
// a Sunday.
constexpr Date kRevisedRulesStart = DateOf(2007, 1, 1);

struct DatedHoliday {
    Date date;
    HolidayKind kind;
    std::string_view name;
};

// The constants of the usual formula for the equinox days,
//   day = int(C + 0.242194 (year - 1980)) - int((year - S) / 4),
// by the first year each holds for.
struct EquinoxConstants {
    std::int32_t first_year;
    double vernal, autumnal;
    std::int32_t leap_base;  // S
};

constexpr EquinoxConstants kEquinoxConstants[] = {
    {1900, 20.8357, 23.2588, 1983},
    {1980, 20.8431, 23.2488, 1980},
    {2100, 21.8510, 24.2488, 1980},
};

std::optional<EquinoxConstants> EquinoxConstantsFor(std::int32_t year) {
    if (year < kEquinoxConstants[0].first_year || year > kLastHolidayYear) return std::nullopt;
    const auto later =
        std::find_if(std::begin(kEquinoxConstants), std::end(kEquinoxConstants),
                     [year](const EquinoxConstants& c) { return c.first_year > year; });
    return *std::prev(later);
}

// Both integer parts truncate toward zero. Before 1983 the second one is of
// a negative number, and rounding that down would put the day one later.
int EquinoxDay(double constant, std::int32_t leap_base, std::int32_t year) {
    return static_cast<int>(constant + 0.242194 * (year - 1980)) - (year - leap_base) / 4;
}

Date DateIn(const NationalDay& rule, std::int32_t year) {
    using std::chrono::Monday;
    switch (rule.rule) {
        case DateRule::Fixed:
            return DateOf(year, rule.month, rule.day);
        case DateRule::NthMonday:
            return Date{std::chrono::year{year} / std::chrono::month{rule.month} /
                        Monday[rule.nth_monday]};
        case DateRule::VernalEquinox:
            return DateOf(year, 3, static_cast<unsigned>(VernalEquinoxDay(year)));
        case DateRule::AutumnalEquinox:
            return DateOf(year, 9, static_cast<unsigned>(AutumnalEquinoxDay(year)));
    }
    return {};
}

Date NationalDayDate(const NationalDay& rule, std::int32_t year) {
    for (const MovedDay& moved : kMovedDays)
        if (moved.year == year && moved.name == rule.name)
            return DateOf(year, moved.month, moved.day);
    return DateIn(rule, year);
}

// The law's national holidays of the year with the special days, in date
// order: the days the substitute and in-between rules look at.
std::vector<DatedHoliday> NationalHolidaysOf(std::int32_t year) {
    std::vector<DatedHoliday> holidays;
    for (const NationalDay& rule : kNationalDays)
        if (year >= rule.first_year && year <= rule.last_year)
            holidays.push_back({NationalDayDate(rule, year), HolidayKind::National, rule.name});
    for (const SpecialDay& special : kSpecialDays)
        if (special.year == year)
            holidays.push_back(
                {DateOf(year, special.month, special.day), HolidayKind::Special, special.name});
    std::ranges::sort(holidays, {}, &DatedHoliday::date);
    return holidays;
}

bool Contains(const std::vector<Date>& sorted_days, Date day) {
    return std::ranges::binary_search(sorted_days, day);
}

// The 振替休日 a national holiday brings, if any.
std::optional<Date> SubstituteFor(Date holiday, const std::vector<Date>& national) {
    if (holiday < kSubstitutesStart || !IsSunday(holiday)) return std::nullopt;
    Date next = holiday + days{1};
    if (holiday >= kRevisedRulesStart)
        while (Contains(national, next)) next += days{1};
    if (Contains(national, next)) return std::nullopt;
    return next;
}

// Whether a day is a 国民の休日, given the year's national holidays and
// 振替休日. A day already a 振替休日 stays one.
bool IsInBetweenDay(Date day, const std::vector<Date>& national,
                    const std::vector<Date>& substitutes) {
    if (day < kInBetweenStart) return false;
    if (!Contains(national, day - days{1}) || !Contains(national, day + days{1})) return false;
    if (Contains(national, day) || Contains(substitutes, day)) return false;
    return day >= kRevisedRulesStart || !IsSunday(day);
}

std::vector<Date> DatesOf(const std::vector<DatedHoliday>& holidays) {
    std::vector<Date> dates;
    for (const DatedHoliday& holiday : holidays) dates.push_back(holiday.date);
    return dates;
}

std::vector<Date> SubstitutesFor(const std::vector<Date>& national) {
    std::vector<Date> substitutes;
    for (Date holiday : national)
        if (const std::optional<Date> substitute = SubstituteFor(holiday, national))
            substitutes.push_back(*substitute);
    return substitutes;
}

// Only the day after a national holiday can lie between two of them.
std::vector<Date> InBetweenDays(const std::vector<Date>& national,
                                const std::vector<Date>& substitutes) {
    std::vector<Date> in_between;
    for (Date holiday : national)
        if (IsInBetweenDay(holiday + days{1}, national, substitutes))
            in_between.push_back(holiday + days{1});
    return in_between;
}

Holiday ToHoliday(const DatedHoliday& holiday) {
    const std::chrono::year_month_day date{holiday.date};
    return {static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), holiday.kind, holiday.name};
}

}  // namespace

int VernalEquinoxDay(std::int32_t year) {
    const std::optional<EquinoxConstants> c = EquinoxConstantsFor(year);
    return c ? EquinoxDay(c->vernal, c->leap_base, year) : 0;
}

int AutumnalEquinoxDay(std::int32_t year) {
    const std::optional<EquinoxConstants> c = EquinoxConstantsFor(year);
    return c ? EquinoxDay(c->autumnal, c->leap_base, year) : 0;
}

std::vector<Holiday> HolidaysOfYear(std::int32_t year) {
    if (!HolidaysKnown(year)) return {};
    std::vector<DatedHoliday> holidays = NationalHolidaysOf(year);
    const std::vector<Date> national = DatesOf(holidays);
    const std::vector<Date> substitutes = SubstitutesFor(national);
    for (Date day : substitutes) holidays.push_back({day, HolidayKind::Substitute, kDayOffName});
    for (Date day : InBetweenDays(national, substitutes))
        holidays.push_back({day, HolidayKind::InBetween, kDayOffName});
    std::ranges::sort(holidays, {}, &DatedHoliday::date);

    std::vector<Holiday> result;
    result.reserve(holidays.size());
    for (const DatedHoliday& holiday : holidays) result.push_back(ToHoliday(holiday));
    return result;
}

std::vector<Holiday> HolidaysOfMonth(std::int32_t year, std::int32_t month) {
    std::vector<Holiday> holidays = HolidaysOfYear(year);
    std::erase_if(holidays, [month](const Holiday& holiday) { return holiday.month != month; });
    return holidays;
}

std::string_view DescriptiveName(const Holiday& holiday) {
    switch (holiday.kind) {
        case HolidayKind::Substitute:
            return "振替休日";
        case HolidayKind::InBetween:
            return "国民の休日";
        case HolidayKind::National:
        case HolidayKind::Special:
            break;
    }
    return holiday.name;
}

DaySet HolidayDays(std::int32_t year, std::int32_t month) {
    DaySet days;
    for (const Holiday& holiday : HolidaysOfMonth(year, month)) days.set(static_cast<std::size_t>(holiday.day));
    return days;
}

}  // namespace model
