// Every day in the colours of its class, for every weekday day 1 can fall on.
#include <gtest/gtest.h>

#include "model/day_colours.h"
#include "model/month.h"

namespace {

constexpr model::ClassColours kDistinct{
    .weekday = {0x010101, 0x020202},
    .saturday = {0x030303, 0x040404},
    .sunday = {0x050505, 0x060606},
    .memo = {0x070707, 0x080808},
};

TEST(DayColours, EveryDayTakesItsClassWhateverDayOneFallsOn) {
    for (int youbiZero = 0; youbiZero < 7; ++youbiZero) {
        const model::DayColours days = model::ColoursByClass(youbiZero, kDistinct);
        for (int d = 1; d <= 31; ++d) {
            const int weekday = (youbiZero + d) % 7;
            const model::ColourPair& want = weekday == 0   ? kDistinct.sunday
                                            : weekday == 6 ? kDistinct.saturday
                                                           : kDistinct.weekday;
            EXPECT_EQ(days[d], want) << "youbi_zero " << youbiZero << ", day " << d;
        }
    }
}

// January 2000 begins on a Saturday: days 1 and 29 are Saturdays, 2 and 30
// Sundays, and the memo colours go to no day.
TEST(DayColours, January2000InTheStartColours) {
    const model::DayColours days =
        model::ColoursByClass(model::WeekdayBeforeFirst(2000, 1), model::kStartClassColours);
    EXPECT_EQ(days[1], (model::ColourPair{clBlack, clAqua}));
    EXPECT_EQ(days[2], (model::ColourPair{clBlack, clFuchsia}));
    EXPECT_EQ(days[3], (model::ColourPair{clBlack, clWhite}));
    EXPECT_EQ(days[29], days[1]);
    EXPECT_EQ(days[30], days[2]);
    EXPECT_EQ(days[31], days[3]);
}

}  // namespace
