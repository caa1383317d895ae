// What the body writers read, and the colour preparation that feeds them.
#pragma once

#include <array>

#include "html/choices.h"
#include "model/day_colours.h"
#include "model/month.h"

namespace html {

// Order of the class colours on the page.
enum ClassColourIndex {
    kMemoFont, kMemoBase, kSunFont, kSunBase, kSatFont, kSatBase, kWeekdayFont, kWeekdayBase
};
// The class colours in page order, red first (exchanged).
using PageClassColours = std::array<TColor, 8>;

struct BodyInput {
    Layout layout = Layout::List;
    LabelStyle labels = LabelStyle::None;
    bool memo = false;
    int youbi_zero = 0;
    int tuki_days = 0;
    // Days 1 to tuki_days: weekday and colours, red first.
    const model::DayTable* dayTbl = nullptr;
    PageClassColours classColour{};
    WeekdayNames youbiName{};
};

// Exchanges every day colour (days 1 to 31) in place, once, and fills the
// class colours from the classes' colours, exchanged.
void PrepareColours(model::DayTable& dayTbl, const model::ClassColours& classes,
                    PageClassColours& classColour);

}  // namespace html
