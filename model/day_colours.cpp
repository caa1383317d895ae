#include "model/day_colours.h"

namespace model {

const ColourPair& ClassColours::Of(DayClass dayClass) const {
    switch (dayClass) {
        case DayClass::Weekday: return weekday;
        case DayClass::Saturday: return saturday;
        case DayClass::Sunday: return sunday;
    }
    return weekday;
}

DayColours ColoursByClass(int youbi_zero, const ClassColours& classes) {
    DayColours days{};
    for (int d = 1; d <= 31; ++d) days[d] = classes.Of(ClassOfWeekday((youbi_zero + d) % 7));
    return days;
}

}  // namespace model
