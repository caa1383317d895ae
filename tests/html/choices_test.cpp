// The page's choices: the window's codes name the tables' entries and nothing
// else, and a value outside the tables reaches no writer, whatever the build.
#include <gtest/gtest.h>

#include <stdexcept>

#include "html/page.h"

namespace {

TEST(Choices, WindowCodesNameTheTablesEntriesInOrder) {
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(html::LayoutOfCode(code), html::kLayouts[code].layout);
        EXPECT_EQ(html::LabelStyleOfCode(code), html::kLabelStyles[code].style);
    }
    for (int code : {-1, 4, 100, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(html::LayoutOfCode(code)) << code;
        EXPECT_FALSE(html::LabelStyleOfCode(code)) << code;
    }
}

html::PageDescription October2025() {
    return {.yearText = "2025", .monthText = "10", .year = 2025, .month = 10};
}

// A description that names no layout, no label style or no valid month is
// refused before a line is written, in release builds too.
TEST(Choices, DescriptionOutsideTheTablesWritesNothing) {
    struct Case {
        const char* what;
        void (*spoil)(html::PageDescription&);
    };
    const Case cases[] = {
        {"layout 4", [](html::PageDescription& p) { p.layout = static_cast<html::Layout>(4); }},
        {"layout -1", [](html::PageDescription& p) { p.layout = static_cast<html::Layout>(-1); }},
        {"labels 9", [](html::PageDescription& p) { p.labels = static_cast<html::LabelStyle>(9); }},
        {"month 13", [](html::PageDescription& p) { p.month = 13; }},
        {"month 0", [](html::PageDescription& p) { p.month = 0; }},
        {"year 1899", [](html::PageDescription& p) { p.year = 1899; }},
    };
    for (const Case& c : cases) {
        html::PageDescription page = October2025();
        c.spoil(page);
        html::Lines doc{html::kFirstLine};
        EXPECT_THROW(html::WriteBodyAndTail(doc, page), std::invalid_argument) << c.what;
        EXPECT_THROW(html::BuildPage(page), std::invalid_argument) << c.what;
        EXPECT_EQ(doc.Count(), 1) << c.what;
    }
}

}  // namespace
