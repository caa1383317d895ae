/*
 * Gives each day 1 to 31 the colour pair of its class, where a day in the holiday set counts as a
 * holiday before its weekday is looked at.
 */
#include "model/day_colours.h"

namespace model {

const ColourPair& ClassColours::Of(DayClass dayClass) const {
    switch (dayClass) {
        case DayClass::Weekday: return weekday;
        case DayClass::Saturday: return saturday;
        case DayClass::Sunday: return sunday;
        case DayClass::Holiday: return holiday;
    }
    // Reached only for a value outside the four listed classes.
    return weekday;
}

DayClass ClassOfDay(int youbi_zero, int d, const DaySet& holidays) {
    if (holidays.test(static_cast<std::size_t>(d))) return DayClass::Holiday;
    // Day 0 falls on `youbi_zero`, so with 5 (Friday) day 1 gives 6 (Saturday).
    return ClassOfWeekday((youbi_zero + d) % 7);
}

DayColours ColoursByClass(int youbi_zero, const ClassColours& classes, const DaySet& holidays) {
    DayColours days{};
    // Entry 0 keeps its default colours.
    for (int d = 1; d <= 31; ++d) days[d] = classes.Of(ClassOfDay(youbi_zero, d, holidays));
    return days;
}

}  // namespace model
