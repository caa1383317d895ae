// One calendar page: what it is made of, and the one sequence that writes it.
// The window, the command line, the tests and the benchmark all make their
// pages through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "html/choices.h"
#include "model/day_colours.h"

namespace html {

// Everything a page is made of.
struct PageDescription {
    // The year and month as typed: the title shows them so ("03" stays "03").
    std::string yearText, monthText;
    // What the texts convert to; together a valid month (model::IsValidMonth).
    std::int32_t year = 0, month = 0;
    Layout layout = Layout::List;
    LabelStyle labels = LabelStyle::None;
    bool memo = false;
    // The colours of the classes of days and of the memo column.
    model::ClassColours classes = model::kStartClassColours;
    // Each day's own colours, as the day grid shows them.
    model::DayColours days{};
    // The encoding of the saved file, which the page declares.
    Encoding encoding = Encoding::ShiftJis;
};

// The page's first line, in the document from the moment it exists.
inline constexpr std::string_view kFirstLine = "<html>";

// The steps that write a page, in the order they run: the head after the
// first line (the window writes it at step 2), then the body rows of the
// chosen layout and the tail (step 3, from the colours as they are then).
// Each raises std::invalid_argument, before writing anything, for a
// description whose month is not valid or whose layout or label style is
// none of the tables' entries.
void WriteHead(Lines& doc, const PageDescription& page);
void WriteBodyAndTail(Lines& doc, const PageDescription& page);

// The whole page, from the first line to the tail, as the saved file's bytes
// in the description's encoding.
std::string BuildPage(const PageDescription& page);

// The line after "<head>" that declares the page's encoding.
std::string EncodingDeclaration(Encoding encoding);

// Six upper-case hex digits of a value whose red is in its top byte, as a
// page writes colours: RRGGBB.
std::string ColourText(TColor exchanged);

}  // namespace html
