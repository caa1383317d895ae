// The largest page: a 31-day month in the Sunday-left week grid with six day
// rows, memo cells and kanji labels.
#pragma once

#include "html/page.h"
#include "model/month.h"

namespace bench {

// March 2025 begins on a Saturday: six lead-in cells and six day rows.
constexpr int kYear = 2025;
constexpr int kMonth = 3;

inline html::PageDescription LargestPage() {
    html::PageDescription page{.yearText = "2025",
                               .monthText = "3",
                               .year = kYear,
                               .month = kMonth,
                               .layout = html::Layout::GridSundayLeft,
                               .labels = html::LabelStyle::Kanji,
                               .memo = true};
    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(kYear, kMonth), page.classes);
    return page;
}

}  // namespace bench
