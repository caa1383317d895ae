// Builds whole pages from arbitrary options, months, colours and typed
// year/month texts through the page's own steps, and checks what must hold
// for every page whatever the input:
//   - the first line and 8 head lines, declaring the page's encoding and with
//     the texts as typed in the title; tail 4 lines;
//   - the body's line count for its layout;
//   - every colour on the page is six upper-case hex digits RRGGBB, and is one
//     of the colours that went in (red and blue swapped, top byte dropped);
//   - the whole page built at once is the same bytes;
//   - the encoded file: no BOM, CR LF after every line, its size the sum of
//     the Shift-JIS line lengths plus 2 per line, ASCII lines byte for byte,
//     ending in "</html>\r\n".
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "html/file.h"
#include "html/page.h"
#include "model/month.h"
#include "rtl/SysUtils.h"

namespace {

// The document's lines as plain strings, read through the buffer's iteration
// alone, so that the checks below do not depend on how it keeps them.
using LineCopy = std::vector<std::string>;
LineCopy Copy(const html::Lines& doc) {
    LineCopy lines;
    for (std::string_view line : doc) lines.emplace_back(line);
    return lines;
}

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "page invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

// A typed entry that the step-1 conversion accepts: the raw bytes when they
// already are one, else one built from the accepted forms.
std::string AcceptedText(FuzzedDataProvider& in) {
    std::string text = in.ConsumeRandomLengthString(16);
    if (TryStrToInt(text)) return text;
    text.assign(in.ConsumeIntegralInRange(0, 3), ' ');
    const std::uint32_t value = in.ConsumeIntegral<std::uint32_t>();
    char digits[16];
    if (in.ConsumeBool()) {
        static constexpr const char* kPrefixes[] = {"$", "x", "X", "0x", "0X"};
        text += kPrefixes[in.ConsumeIntegralInRange(0, 4)];
        text.append(in.ConsumeIntegralInRange(0, 3), '0');
        std::snprintf(digits, sizeof digits, in.ConsumeBool() ? "%X" : "%x", value);
    } else {
        const auto signedValue = static_cast<std::int32_t>(value);
        if (signedValue >= 0 && in.ConsumeBool()) text += '+';
        std::snprintf(digits, sizeof digits, "%d", signedValue);
    }
    text += digits;
    if (!TryStrToInt(text)) Fail("built entry refused:", text);
    return text;
}

// RRGGBB of a stored value (red in bits 0-7), written out here on its own.
std::string Rrggbb(TColor stored) {
    const auto v = static_cast<std::uint32_t>(stored);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    return text;
}

// Body lines: one-column list 7 or 10 per day; two-column list 16 rows of
// <tr></tr> around the same blocks; week grids an optional 23-line header,
// the row opening, the lead-in cells, 3 or 8 lines per day, a row break
// between day rows and the closing line.
std::size_t BodyLines(const html::PageDescription& page) {
    const int youbiZero = model::WeekdayBeforeFirst(page.year, page.month);
    const int days = model::DaysInMonth(page.year, page.month);
    const std::size_t perDay = page.memo ? 10 : 7;
    switch (page.layout) {
        case html::Layout::List: return perDay * days;
        case html::Layout::TwoColumnList: return 32 + perDay * days;
        case html::Layout::GridSundayLeft:
        case html::Layout::GridSundayRight: break;
    }
    const int leadIn =
        page.layout == html::Layout::GridSundayLeft ? (youbiZero + 1) % 7 : youbiZero;
    const int rows = (leadIn + days + 6) / 7;
    return (page.labels != html::LabelStyle::None ? 23 : 0) + 1 + leadIn +
           (page.memo ? 8 : 3) * days + (rows - 1) + 1;
}

// Shift-JIS bytes of a UTF-8 line of this page: ASCII stays one byte, every
// other character on the page (kana, kanji, the ideographic space) is two.
std::size_t ShiftJisLength(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80) n += 1;
        else if (c >= 0xC0) n += 2;  // a lead byte; continuation bytes add nothing
    }
    return n;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Every `color="#` / `color ="#` (bgcolor included) is followed by six
// upper-case hex digits and a quote, and names a colour that went in.
void CheckColourTexts(const LineCopy& doc, std::size_t from, std::size_t to,
                      const std::set<std::string>& allowed) {
    for (std::size_t i = from; i < to; ++i) {
        const std::string line(doc[i]);
        for (std::size_t at = line.find("color"); at != std::string::npos;
             at = line.find("color", at + 1)) {
            std::size_t p = at + 5;
            if (line.compare(p, 1, " ") == 0) ++p;
            if (line.compare(p, 3, "=\"#") != 0) Fail("colour attribute without =\"#:", line);
            const std::string text = line.substr(p + 3, 7);
            if (text.size() != 7 || text[6] != '"') Fail("colour text not six long:", line);
            for (int k = 0; k < 6; ++k)
                if (!((text[k] >= '0' && text[k] <= '9') || (text[k] >= 'A' && text[k] <= 'F')))
                    Fail("colour text not upper-case hex:", line);
            if (!allowed.count(text.substr(0, 6))) Fail("colour that never went in:", line);
        }
    }
}

void CheckEncoding(const LineCopy& doc, const std::string& bytes) {
    std::size_t expected = 0;
    for (std::string_view line : doc) expected += ShiftJisLength(line) + 2;
    if (bytes.size() != expected) Fail("encoded size", std::to_string(bytes.size()));
    if (bytes.compare(0, 8, "<html>\r\n") != 0) Fail("file does not start with <html> CR LF");
    if (bytes.size() < 9 || bytes.compare(bytes.size() - 9, 9, "</html>\r\n") != 0)
        Fail("file does not end with </html> CR LF");
    // Line by line: the right length, CR LF after it, and no CR or LF inside.
    std::size_t at = 0;
    for (std::string_view view : doc) {
        const std::string line(view);
        const std::size_t n = ShiftJisLength(line);
        const std::string_view encoded(bytes.data() + at, n);
        if (encoded.find_first_of("\r\n") != std::string_view::npos) Fail("line break in", line);
        if (IsAscii(line) && encoded != line) Fail("ASCII line changed:", line);
        if (bytes.compare(at + n, 2, "\r\n") != 0) Fail("no CR LF after", line);
        at += n + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    html::PageDescription page;
    page.layout = html::kLayouts[in.ConsumeIntegralInRange<std::size_t>(0, 3)].layout;
    page.labels = html::kLabelStyles[in.ConsumeIntegralInRange<std::size_t>(0, 3)].style;
    page.memo = in.ConsumeBool();
    page.encoding = html::kEncodings[in.ConsumeIntegralInRange<std::size_t>(0, 1)].encoding;
    page.year = in.ConsumeIntegralInRange<std::int32_t>(1900, INT32_MAX);
    page.month = in.ConsumeIntegralInRange<std::int32_t>(1, 12);
    for (model::ColourPair* pair : {&page.classes.memo, &page.classes.sunday,
                                    &page.classes.saturday, &page.classes.weekday}) {
        pair->font = in.ConsumeIntegral<TColor>();
        pair->base = in.ConsumeIntegral<TColor>();
    }
    for (int d = 1; d <= 31; ++d) {
        page.days[d].font = in.ConsumeIntegral<TColor>();
        page.days[d].base = in.ConsumeIntegral<TColor>();
    }
    // The texts as typed need not spell the numbers: the title shows the texts.
    page.yearText = AcceptedText(in);
    page.monthText = AcceptedText(in);

    std::set<std::string> allowed;
    for (int d = 1; d <= 31; ++d)
        allowed.insert({Rrggbb(page.days[d].font), Rrggbb(page.days[d].base)});
    for (const model::ColourPair& p : {page.classes.memo, page.classes.sunday,
                                       page.classes.saturday, page.classes.weekday})
        allowed.insert({Rrggbb(p.font), Rrggbb(p.base)});

    // The body starts after the first line and the eight head lines.
    constexpr std::size_t kBodyStart = 9;
    html::Lines doc{html::kFirstLine};
    html::WriteHead(doc, page);
    LineCopy lines = Copy(doc);
    if (lines.size() != kBodyStart) Fail("head lines", std::to_string(lines.size()));
    if (lines[2] != html::EncodingDeclaration(page.encoding)) Fail("declaration", lines[2]);
    if (lines[3] != "<title> " + page.yearText + "年" + page.monthText + "月 </title>")
        Fail("title", lines[3]);

    html::WriteBodyAndTail(doc, page);
    lines = Copy(doc);
    if (lines.size() < kBodyStart + 4) Fail("page too short");
    const std::size_t bodyEnd = lines.size() - 4;
    if (bodyEnd - kBodyStart != BodyLines(page))
        Fail("body lines", std::to_string(bodyEnd - kBodyStart) + " of " +
                               std::to_string(page.year) + "-" + std::to_string(page.month));
    CheckColourTexts(lines, kBodyStart, bodyEnd, allowed);
    if (lines[bodyEnd] != "</table>" || lines.back() != "</html>") Fail("tail lines");

    const std::string bytes = html::EncodeDocument(doc, page.encoding);
    if (page.encoding == html::Encoding::ShiftJis) {
        CheckEncoding(lines, bytes);
    } else {
        std::string joined;
        for (const std::string& line : lines) joined += line + "\r\n";
        if (bytes != joined) Fail("UTF-8 page is not its lines with CR LF");
    }
    if (html::BuildPage(page) != bytes) Fail("the whole page built at once differs");
    return 0;
}
