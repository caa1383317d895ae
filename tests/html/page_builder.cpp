/*
 * Builds the lines of a whole page from one row's options. SetUpMonth derives, from the typed year
 * and month, the weekday before day 1, the number of days and the day table. The sample label
 * colours start from fixed pairs and take the class assignments, every day then takes its class
 * colours, and only after that do day assignments overwrite single days. Head, body and tail are
 * then written, in that order, onto a document that begins with "<html>".
 */
#include "page_builder.h"

#include "rtl/SysUtils.h"
#include "tests/support/golden.h"

namespace html_test {

namespace {

// The sample label pair named by "sun", "sat", "wk" or "memo".
html::ColourPair* SampleOf(html::SampleColours& s, const std::string& name) {
    // Any other name, a day target such as "day5" among them, yields nullptr, so the first loop in
    // BuildPage skips day assignments.
    if (name == "sun") return &s.sunday;
    if (name == "sat") return &s.saturday;
    if (name == "wk") return &s.weekday;
    if (name == "memo") return &s.memo;
    return nullptr;
}

// The assignment's font flag picks which of the two colours is replaced; the other one is left as
// it was.
void Set(TColor& font, TColor& base, const golden::Assignment& a) {
    (a.font ? font : base) = StoredColour(a.rgb);
}

}  // namespace

// Swaps the red and blue bytes and keeps green: 0x123456 becomes 0x563412. Bits above 23 are
// dropped.
TColor StoredColour(std::uint32_t v) {
    return static_cast<TColor>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

html::Lines BuildPage(const PageOptions& o) {
    std::int32_t youbiZero = 0, days = 0;
    model::DayTable dayTbl{};
    model::SetUpMonth(StrToInt(o.yearText), StrToInt(o.monthText), youbiZero, days, dayTbl);

    html::SampleColours samples{{clBlack, clWhite},
                                {clBlack, clFuchsia},
                                {clBlack, clAqua},
                                {clBlack, clWhite}};
    const auto assignments = golden::ParseColours(o.colours);
    for (const auto& a : assignments)
        if (html::ColourPair* pair = SampleOf(samples, a.target)) Set(pair->font, pair->base, a);
    // This has to come between the two loops: class targets must recolour the samples before days
    // copy them, and day targets must come after so they are not overwritten.
    html::ColourDaysByClass(dayTbl, youbiZero, samples);
    for (const auto& a : assignments)
        if (a.IsDay()) Set(dayTbl.at(a.Day()).font, dayTbl.at(a.Day()).base, a);

    html::Lines doc{"<html>"};
    html::WriteHead(doc, o.yearText, o.monthText);
    html::BodyInput in;
    in.typeNo = o.typeNo;
    in.youbiNo = o.youbiNo;
    in.memoranNo = o.memoranNo;
    in.youbi_zero = youbiZero;
    in.tuki_days = days;
    in.dayTbl = &dayTbl;
    // The labels depend only on the label style, not on the month.
    in.youbiName = html::SetWeekdayLabels(o.youbiNo);
    html::PrepareColours(dayTbl, samples, in.classColour);
    html::WriteBody(doc, in);
    html::WriteTail(doc);
    return doc;
}

}  // namespace html_test
