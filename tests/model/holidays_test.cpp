/*
 * Tests the holiday model against an external reference table, a list of hard dates, the equinox
 * formula and the substitute and in-between rules checked year by year. Dates are carried as
 * zero-padded text, which orders them like dates, or as std::chrono::sys_days, which can be
 * stepped a day at a time. YearDays holds one year's holidays by date. DaysOf builds it, and the
 * Check functions read it, from both sides of each rule: every substitute has its Sunday, and
 * every Sunday holiday has its substitute.
 */
#include "model/holidays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using model::Holiday;
using model::HolidayKind;
using std::chrono::days;
using std::chrono::sys_days;

// Turns a civil date into a day count, so it can be compared and stepped with days{1}.
sys_days DateOf(int year, int month, int day) {
    return sys_days{std::chrono::year{year} / month / day};
}

bool IsSunday(sys_days date) { return std::chrono::weekday{date} == std::chrono::Sunday; }

// Zero-padding makes string order match date order, so maps keyed by this text iterate
// chronologically; for example, 2019, 5, 1 gives "2019-05-01".
std::string DateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The Cabinet Office's table, date ("YYYY-MM-DD") to name.
std::map<std::string, std::string> ReadCabinetOfficeTable() {
    std::map<std::string, std::string> table;
    // If the file named by the macro cannot be opened, the loop reads nothing and the empty table
    // fails the size check in the test below.
    std::ifstream in(HIBIMAKER_CABINET_OFFICE_TABLE);
    std::string line;
    std::getline(in, line);  // date,name
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        // A line without a comma is skipped rather than stored under a partial key.
        if (comma == std::string::npos) continue;
        // Splits at the first comma only; a date listed twice keeps its last name.
        table[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return table;
}

TEST(Holidays, MatchTheCabinetOfficeTableFrom1955To2026DateForDateNameForName) {
    const std::map<std::string, std::string> table = ReadCabinetOfficeTable();
    // The exact count and the first and last keys catch a missing, truncated or reordered file
    // before any day is compared.
    ASSERT_EQ(table.size(), 1050u) << "cannot read " << HIBIMAKER_CABINET_OFFICE_TABLE;
    ASSERT_EQ(table.begin()->first, "1955-01-01");
    ASSERT_EQ(table.rbegin()->first, "2026-11-23");

    std::map<std::string, std::string> ours;
    for (int year = 1955; year <= 2026; ++year)
        for (const Holiday& h : model::HolidaysOfYear(year))
            ours[DateText(year, h.month, h.day)] = std::string(h.name);

    std::string differences;
    // The table is checked against ours for missing or misnamed days, then ours against the table
    // for extra days. All differences are gathered into one string, so a single failure lists
    // every mismatch.
    for (const auto& [date, name] : table) {
        const auto found = ours.find(date);
        if (found == ours.end())
            differences += date + " " + name + ": missing\n";
        else if (found->second != name)
            differences += date + " " + name + ": named " + found->second + "\n";
    }
    for (const auto& [date, name] : ours)
        if (!table.contains(date)) differences += date + " " + name + ": not in the table\n";
    EXPECT_EQ(differences, "");
}

// Scans only the month's list and returns the first holiday on that day, or nullopt.
std::optional<Holiday> HolidayOn(int year, int month, int day) {
    for (const Holiday& h : model::HolidaysOfMonth(year, month))
        if (h.day == day) return h;
    return std::nullopt;
}

// name is the short name a holiday carries, such as "休日"; descriptive_name is what DescriptiveName
// must give for it, such as "振替休日" or "国民の休日".
struct HardDate {
    int year, month, day;
    HolidayKind kind;
    const char* name;
    const char* descriptive_name;
};

const HardDate kHardDates[] = {
    // The first day kept under the law; flooring the equinox formula would say the 24th.
    {1948, 9, 23, HolidayKind::National, "秋分の日", "秋分の日"},
    {1959, 4, 10, HolidayKind::Special, "結婚の儀", "結婚の儀"},
    // The first 振替休日, and the next two.
    {1973, 4, 30, HolidayKind::Substitute, "休日", "振替休日"},
    {1973, 9, 24, HolidayKind::Substitute, "休日", "振替休日"},
    {1974, 5, 6, HolidayKind::Substitute, "休日", "振替休日"},
    // The first 国民の休日.
    {1988, 5, 4, HolidayKind::InBetween, "休日", "国民の休日"},
    {1989, 2, 24, HolidayKind::Special, "大喪の礼", "大喪の礼"},
    // Sunday 5/4, Monday 5/5: since 2007 the substitute moves on past a holiday.
    {2008, 5, 6, HolidayKind::Substitute, "休日", "振替休日"},
    {2019, 4, 30, HolidayKind::InBetween, "休日", "国民の休日"},
    {2019, 5, 1, HolidayKind::Special, "休日（祝日扱い）", "休日（祝日扱い）"},
    {2019, 5, 2, HolidayKind::InBetween, "休日", "国民の休日"},
    {2019, 10, 14, HolidayKind::National, "体育の日（スポーツの日）", "体育の日（スポーツの日）"},
    {2019, 10, 22, HolidayKind::Special, "休日（祝日扱い）", "休日（祝日扱い）"},
    {2020, 7, 23, HolidayKind::National, "海の日", "海の日"},
    {2020, 7, 24, HolidayKind::National, "スポーツの日", "スポーツの日"},
    {2020, 8, 10, HolidayKind::National, "山の日", "山の日"},
    {2021, 7, 22, HolidayKind::National, "海の日", "海の日"},
    {2021, 8, 9, HolidayKind::Substitute, "休日", "振替休日"},
    {2025, 2, 24, HolidayKind::Substitute, "休日", "振替休日"},
    {2026, 9, 22, HolidayKind::InBetween, "休日", "国民の休日"},
    {2027, 3, 22, HolidayKind::Substitute, "休日", "振替休日"},
    {2032, 9, 21, HolidayKind::InBetween, "休日", "国民の休日"},
};

TEST(Holidays, HardDatesHaveTheirNameAndKind) {
    for (const HardDate& hard : kHardDates) {
        SCOPED_TRACE(DateText(hard.year, hard.month, hard.day));
        const std::optional<Holiday> h = HolidayOn(hard.year, hard.month, hard.day);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->name, hard.name);
        EXPECT_EQ(h->kind, hard.kind);
        EXPECT_EQ(model::DescriptiveName(*h), hard.descriptive_name);
    }
}

TEST(Holidays, DaysTheRulesLeaveAlone) {
    // Each date would be a holiday if one rule were applied too widely, so HolidayOn must find
    // nothing.
    const int kNotHolidays[][3] = {
        {1948, 4, 29},   // before the law
        {1973, 2, 12},   // 2/11 on a Sunday before there were substitutes
        {1986, 5, 4},    // between two holidays but a Sunday, before 2007
        {2019, 12, 23},  // no 天皇誕生日 in 2019
        {2020, 7, 20},   // 海の日's Monday, moved that year
        {2021, 10, 11},  // スポーツの日's Monday, moved that year
    };
    for (const auto& [year, month, day] : kNotHolidays)
        EXPECT_FALSE(HolidayOn(year, month, day).has_value()) << DateText(year, month, day);
}

// Order matters, and only month, day, kind and name are compared.
bool SameDays(const std::vector<Holiday>& holidays, const std::vector<Holiday>& expected) {
    if (holidays.size() != expected.size()) return false;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const Holiday& a = holidays[i];
        const Holiday& b = expected[i];
        if (a.month != b.month || a.day != b.day || a.kind != b.kind || a.name != b.name)
            return false;
    }
    return true;
}

constexpr HolidayKind N = HolidayKind::National;

// 1948 kept only the days after the law came into force on 20 July.
const std::vector<Holiday> k1948 = {
    {9, 23, N, "秋分の日"}, {11, 3, N, "文化の日"}, {11, 23, N, "勤労感謝の日"}};

// The law as it stands, with a Sunday 5/3 and a 9/22 between 敬老の日 and 秋分の日.
const std::vector<Holiday> k2150 = {
    {1, 1, N, "元日"},          {1, 12, N, "成人の日"},
    {2, 11, N, "建国記念の日"}, {2, 23, N, "天皇誕生日"},
    {3, 21, N, "春分の日"},     {4, 29, N, "昭和の日"},
    {5, 3, N, "憲法記念日"},    {5, 4, N, "みどりの日"},
    {5, 5, N, "こどもの日"},    {5, 6, HolidayKind::Substitute, "休日"},
    {7, 20, N, "海の日"},       {8, 11, N, "山の日"},
    {9, 21, N, "敬老の日"},     {9, 22, HolidayKind::InBetween, "休日"},
    {9, 23, N, "秋分の日"},     {10, 12, N, "スポーツの日"},
    {11, 3, N, "文化の日"},     {11, 23, N, "勤労感謝の日"},
};

TEST(Holidays, FirstAndLastYears) {
    EXPECT_TRUE(model::HolidaysKnown(model::kFirstHolidayYear));
    EXPECT_TRUE(model::HolidaysKnown(model::kLastHolidayYear));
    EXPECT_TRUE(SameDays(model::HolidaysOfYear(model::kFirstHolidayYear), k1948));
    EXPECT_TRUE(SameDays(model::HolidaysOfYear(model::kLastHolidayYear), k2150));
}

TEST(Holidays, NoneOutsideTheKnownYearsOrMonths) {
    // Includes the extremes of int, so the range checks are exercised at the limits as well as
    // just outside 1948 and 2150.
    for (int year : {INT32_MIN, 0, 1900, 1947, 2151, INT32_MAX}) {
        EXPECT_FALSE(model::HolidaysKnown(year)) << year;
        EXPECT_TRUE(model::HolidaysOfYear(year).empty()) << year;
        EXPECT_TRUE(model::HolidaysOfMonth(year, 1).empty()) << year;
    }
    // A month outside 1 to 12 yields an empty list, even in a known year.
    for (int month : {INT32_MIN, 0, 13, INT32_MAX})
        EXPECT_TRUE(model::HolidaysOfMonth(2000, month).empty()) << month;
}

// The usual formula, worked in long double with the integer parts taken
// explicitly toward zero.
int FormulaDay(long double constant, int leap_base, int year) {
    // Worked for 2026 with the 1980 constants: 20.8431 + 0.242194 × 46 = 31.98, truncated to 31,
    // minus trunc(46 / 4) = 11, gives 20. The autumnal constant gives 34 − 11 = 23, which matches
    // the published pair.
    return static_cast<int>(std::trunc(constant + 0.242194L * (year - 1980)) -
                            std::trunc((year - leap_base) / 4.0L));
}

struct FormulaConstants {
    long double vernal, autumnal;
    int leap_base;
};

FormulaConstants ConstantsFor(int year) {
    // Three sets of constants by year; before 1980 the leap base is 1983 instead of 1980.
    if (year < 1980) return {20.8357L, 23.2588L, 1983};
    if (year < 2100) return {20.8431L, 23.2488L, 1980};
    return {21.8510L, 24.2488L, 1980};
}

TEST(Equinoxes, FollowTheFormulaFrom1948To2150) {
    for (int year = model::kFirstHolidayYear; year <= model::kLastHolidayYear; ++year) {
        const FormulaConstants c = ConstantsFor(year);
        ASSERT_EQ(model::VernalEquinoxDay(year), FormulaDay(c.vernal, c.leap_base, year)) << year;
        ASSERT_EQ(model::AutumnalEquinoxDay(year), FormulaDay(c.autumnal, c.leap_base, year))
            << year;
    }
    // A year outside the supported range gives 0 for both equinoxes.
    for (int year : {INT32_MIN, 1899, 2151, INT32_MAX}) {
        EXPECT_EQ(model::VernalEquinoxDay(year), 0) << year;
        EXPECT_EQ(model::AutumnalEquinoxDay(year), 0) << year;
    }
}

TEST(Equinoxes, PublishedDays) {
    struct Published {
        int year, vernal, autumnal;
    };
    // As the Cabinet Office's table has them up to 2026, as announced for
    // 2027, and as astronomical computation puts 2092's and 2100's.
    const Published kPublished[] = {
        {1960, 20, 23}, {1978, 21, 23}, {1979, 21, 24}, {2012, 20, 22},
        {2026, 20, 23}, {2027, 21, 23}, {2092, 19, 22}, {2100, 20, 23},
    };
    for (const Published& p : kPublished) {
        EXPECT_EQ(model::VernalEquinoxDay(p.year), p.vernal) << p.year;
        EXPECT_EQ(model::AutumnalEquinoxDay(p.year), p.autumnal) << p.year;
    }
}

// The start dates of the substitute rule, the in-between rule, and the 2007 revision that changed
// both.
const sys_days kSubstitutesStart = DateOf(1973, 4, 12);
const sys_days kInBetweenStart = DateOf(1985, 12, 27);
const sys_days kRevisedRulesStart = DateOf(2007, 1, 1);

std::string DateText(sys_days date) {
    const std::chrono::year_month_day ymd{date};
    return DateText(static_cast<int>(ymd.year()),
                    static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day())));
}

// The holidays of one year by date.
class YearDays {
public:
    // A second Add for the same date replaces the kind; DaysOf reports the duplicate separately.
    void Add(sys_days date, HolidayKind kind) { kinds_[date] = kind; }
    const std::map<sys_days, HolidayKind>& All() const { return kinds_; }

    std::optional<HolidayKind> KindOn(sys_days date) const {
        const auto found = kinds_.find(date);
        if (found == kinds_.end()) return std::nullopt;
        return found->second;
    }
    bool IsHoliday(sys_days date) const { return kinds_.contains(date); }
    // Special days count as national here, but substitutes and in-between days do not, so they
    // never act as the neighbour or Sunday that a rule starts from.
    bool IsNational(sys_days date) const {
        const std::optional<HolidayKind> kind = KindOn(date);
        return kind == HolidayKind::National || kind == HolidayKind::Special;
    }

private:
    std::map<sys_days, HolidayKind> kinds_;
};

// The year's holidays, checked to lie in the year in date order, once each.
YearDays DaysOf(int year) {
    YearDays days_of_year;
    std::optional<sys_days> previous;
    for (const Holiday& h : model::HolidaysOfYear(year)) {
        // An impossible month or day fails ok() and is reported, but the loop still goes on.
        const std::chrono::year_month_day ymd{std::chrono::year{year},
                                              std::chrono::month(static_cast<unsigned>(h.month)),
                                              std::chrono::day(static_cast<unsigned>(h.day))};
        EXPECT_TRUE(ymd.ok()) << h.month << "/" << h.day;
        const sys_days date{ymd};
        if (previous) {
            // Requiring strictly increasing dates catches both misordering and a date listed
            // twice.
            EXPECT_LT(*previous, date) << "out of order or twice: " << DateText(date);
        }
        previous = date;
        days_of_year.Add(date, h.kind);
    }
    return days_of_year;
}

// A 振替休日 follows a Sunday national holiday, over the national holidays
// after it (since 2007) or straight away (before).
void CheckSubstitute(const YearDays& year, sys_days substitute) {
    // Walks back over consecutive non-Sunday national holidays to the Sunday. For 2008-05-06, 5/5
    // is a Monday holiday, so the walk stops at Sunday 5/4.
    sys_days sunday = substitute - days{1};
    while (year.IsNational(sunday) && !IsSunday(sunday)) sunday -= days{1};
    EXPECT_TRUE(year.IsNational(sunday) && IsSunday(sunday)) << DateText(substitute);
    EXPECT_GE(sunday, kSubstitutesStart) << DateText(substitute);
    // Before 2007 the substitute must be the very next day; later it may come after a run of
    // holidays, as in the 2008 case.
    if (substitute < kRevisedRulesStart) {
        EXPECT_EQ(substitute - sunday, days{1}) << DateText(substitute);
    }
}

// A 国民の休日 lies between two national holidays, and before 2007 never on a Sunday.
void CheckInBetween(const YearDays& year, sys_days day) {
    // Both neighbours must be national or special; a substitute next door does not count.
    EXPECT_TRUE(year.IsNational(day - days{1}) && year.IsNational(day + days{1})) << DateText(day);
    EXPECT_GE(day, kInBetweenStart) << DateText(day);
    if (day < kRevisedRulesStart) {
        EXPECT_FALSE(IsSunday(day)) << DateText(day);
    }
}

// A national holiday on a Sunday has its substitute on the first day after
// it that is not a national holiday; before 2007 only if that is the Monday.
void CheckSundayHolidayHasItsSubstitute(const YearDays& year, sys_days sunday) {
    // Steps past every national holiday after the Sunday. For Sunday 2008-05-04, 5/5 is skipped
    // and 5/6 must be the substitute.
    sys_days next = sunday + days{1};
    while (year.IsNational(next)) next += days{1};
    // Before 2007 a substitute is required only when the Monday itself is not a holiday; otherwise
    // none is expected.
    if (sunday >= kRevisedRulesStart || next == sunday + days{1}) {
        EXPECT_TRUE(year.KindOn(next) == HolidayKind::Substitute)
            << "none for " << DateText(sunday);
    }
}

// A day between two national holidays is a holiday, unless it came before
// the rule or, before 2007, was a Sunday.
void CheckDayBetweenHolidaysIsOff(const YearDays& year, sys_days day) {
    // Only a day whose two neighbours are both national holidays is tested.
    if (!year.IsNational(day - days{1}) || !year.IsNational(day + days{1})) return;
    // Days before the rule began, or Sundays before 2007, may stay working days.
    if (day < kInBetweenStart || (day < kRevisedRulesStart && IsSunday(day))) return;
    EXPECT_TRUE(year.IsHoliday(day)) << "not a holiday: " << DateText(day);
}

TEST(Holidays, EveryYearKeepsTheRules) {
    for (int year = model::kFirstHolidayYear; year <= model::kLastHolidayYear; ++year) {
        SCOPED_TRACE(year);
        std::vector<Holiday> by_month;
        // Joining the twelve months must give exactly the year's list, in the same order.
        for (int month = 1; month <= 12; ++month)
            for (const Holiday& h : model::HolidaysOfMonth(year, month)) by_month.push_back(h);
        EXPECT_TRUE(SameDays(by_month, model::HolidaysOfYear(year)));

        const YearDays days_of_year = DaysOf(year);
        // The map yields dates in order, and each holiday is checked against every rule that
        // applies to its kind.
        for (const auto& [date, kind] : days_of_year.All()) {
            if (kind == HolidayKind::Substitute) CheckSubstitute(days_of_year, date);
            if (kind == HolidayKind::InBetween) CheckInBetween(days_of_year, date);
            if (days_of_year.IsNational(date) && IsSunday(date) && date >= kSubstitutesStart)
                CheckSundayHolidayHasItsSubstitute(days_of_year, date);
            // The day after each national holiday is the only place a new in-between day can fall,
            // so checking it covers every gap of one day.
            if (days_of_year.IsNational(date))
                CheckDayBetweenHolidaysIsOff(days_of_year, date + days{1});
        }
    }
}

}  // namespace
