// The sequence that writes a page, with its head and tail, the weekday labels
// and the colours the body writers read.
#include "html/page.h"

#include <stdexcept>

#include "html/body.h"
#include "html/file.h"
#include "html/line_template.h"

namespace html {

using detail::BlockSpec;
using detail::LineSpec;

namespace {

// Lines 2 to 9 of the page; line 1 is the first line, there from the start.
// The page declares its encoding, as a browser would guess another for a page
// with little Japanese in it.
constexpr LineSpec kHeadLines[] = {
    {0, "<head>"},
    {0, R"(<meta http-equiv="Content-Type" content="text/html; charset={charset}">)"},
    {0, "<title> {y}年{m}月 </title>"},
    {0, "</head>"},
    {1, ""},
    {0, "<body>"},
    {0, "<!--ここから-->"},
    {0, R"(<table border="1" width="90%">)"},
};
constexpr BlockSpec kHead{kHeadLines};
constexpr BlockSpec kDeclaration{kHeadLines[1]};

// The first line closes the outer table opened by the head.
constexpr LineSpec kTailLines[] = {
    {0, "</table>"},
    {0, "<!-- ここまで -->"},
    {0, "</body>"},
    {0, "</html>"},
};
constexpr BlockSpec kTail{kTailLines};

// The largest page, 31 days in a week grid with labels and memo cells, has
// 297 lines of under 9 KB in all. The page's buffer is given that much room
// once, when the head is written, so that no page moves it while it grows.
constexpr std::size_t kLargestPageLines = 300;
constexpr std::size_t kLargestPageBytes = 10 * 1024;

// The table's entry for a page's choice; a value outside the table is
// refused, so that it can reach no writer.
template <class Choice>
const auto& Required(Choice choice, const char* what) {
    const auto* entry = ChoiceOf(choice);
    if (!entry) throw std::invalid_argument(std::string("a page of no known ") + what);
    return *entry;
}

void CheckMonth(const PageDescription& page) {
    if (!model::IsValidMonth(page.year, page.month))
        throw std::invalid_argument("a page needs a year from 1900 on and a month 1 to 12");
}

void WriteTail(Lines& doc) { detail::AppendBlock(doc, kTail, {}); }

}  // namespace

void WriteHead(Lines& doc, const PageDescription& page) {
    CheckMonth(page);
    doc.Reserve(kLargestPageLines, kLargestPageBytes);
    detail::Fields fields;
    fields[detail::Slot::kYear] = page.yearText;
    fields[detail::Slot::kMonth] = page.monthText;
    fields[detail::Slot::kCharset] = Required(page.encoding, "encoding").charset;
    detail::AppendBlock(doc, kHead, fields);
}

void WriteBodyAndTail(Lines& doc, const PageDescription& page) {
    CheckMonth(page);
    const LayoutChoice& layout = Required(page.layout, "layout");
    const LabelChoice& labels = Required(page.labels, "label style");

    BodyInput in{.layout = page.layout, .labels = page.labels, .memo = page.memo};
    model::DayTable dayTbl{};
    model::SetUpMonth(page.year, page.month, in.youbi_zero, in.tuki_days, dayTbl);
    for (int d = 1; d <= 31; ++d) {
        dayTbl[d].font = page.days[d].font;
        dayTbl[d].base = page.days[d].base;
    }
    PrepareColours(dayTbl, page.classes, in.classColour);
    in.dayTbl = &dayTbl;
    in.youbiName = labels.names;
    layout.write(doc, in);
    WriteTail(doc);
}

std::string BuildPage(const PageDescription& page) {
    Lines doc{kFirstLine};
    WriteHead(doc, page);
    WriteBodyAndTail(doc, page);
    return EncodeDocument(doc, page.encoding);
}

std::string EncodingDeclaration(Encoding encoding) {
    html::Lines line;
    detail::Fields fields;
    fields[detail::Slot::kCharset] = Required(encoding, "encoding").charset;
    detail::AppendBlock(line, kDeclaration, fields);
    return std::string(line[0]);
}

std::string ColourText(TColor exchanged) {
    return std::string(detail::ColourDigits(exchanged).view());
}

void PrepareColours(model::DayTable& dayTbl, const model::ClassColours& classes,
                    PageClassColours& classColour) {
    for (int d = 1; d <= 31; ++d) {
        dayTbl[d].font = RedBlueExchange(dayTbl[d].font);
        dayTbl[d].base = RedBlueExchange(dayTbl[d].base);
    }
    const auto put = [&](ClassColourIndex font, ClassColourIndex base,
                         const model::ColourPair& pair) {
        classColour[font] = RedBlueExchange(pair.font);
        classColour[base] = RedBlueExchange(pair.base);
    };
    put(kMemoFont, kMemoBase, classes.memo);
    put(kWeekdayFont, kWeekdayBase, classes.weekday);
    put(kSunFont, kSunBase, classes.sunday);
    put(kSatFont, kSatBase, classes.saturday);
}

}  // namespace html
