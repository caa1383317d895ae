// The choices a page is made with, each kind in one table that gives its
// name on the command line, its caption in the window and what it writes.
// The window's option codes (a radio button's place in its group) turn into
// choices here and nowhere else; a code outside a table names no choice.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "rtl/Classes.h"

namespace html {

// The document buffer: ordered lines, first line "<html>", only appended to.
using Lines = TStrings;

enum class Layout { List, TwoColumnList, GridSundayLeft, GridSundayRight };
enum class LabelStyle { None, Letter, ThreeLetters, Kanji };

// What a body writer reads (html/body.h).
struct BodyInput;
using BodyWriter = void (*)(Lines& doc, const BodyInput& in);

// Body rows of the list layouts: one day a row, or days r and r + 16 side by side.
void WriteListBody(Lines& doc, const BodyInput& in);
// Body rows of the week grids, Sunday leftmost or rightmost.
void WriteWeekGrid(Lines& doc, const BodyInput& in);

struct LayoutChoice {
    Layout layout;
    std::string_view option;   // on the command line
    std::string_view caption;  // of its radio button
    BodyWriter write;
};

// In the order of the window's radio buttons, so that a code is an index.
inline constexpr std::array<LayoutChoice, 4> kLayouts{{
    {Layout::List, "list", "一覧表一列", WriteListBody},
    {Layout::TwoColumnList, "list-2", "一覧表二列", WriteListBody},
    {Layout::GridSundayLeft, "grid-sunday-left", "七列日曜左", WriteWeekGrid},
    {Layout::GridSundayRight, "grid-sunday-right", "七列日曜右", WriteWeekGrid},
}};

// The seven weekday labels, Sunday first.
using WeekdayNames = std::array<std::string_view, 7>;

struct LabelChoice {
    LabelStyle style;
    std::string_view option;
    std::string_view caption;
    WeekdayNames names;
};

inline constexpr std::array<LabelChoice, 4> kLabelStyles{{
    {LabelStyle::None, "none", "曜日非表示", {"", "", "", "", "", "", ""}},
    {LabelStyle::Letter, "letter", "英字一字", {"S", "M", "T", "W", "T", "F", "S"}},
    {LabelStyle::ThreeLetters, "three-letters", "英字三字",
     {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}},
    // An ideographic space (U+3000) between the two characters.
    {LabelStyle::Kanji, "kanji", "漢\u3000字", {"日", "月", "火", "水", "木", "金", "土"}},
}};

enum class Encoding { ShiftJis, Utf8 };

struct EncodingChoice {
    Encoding encoding;
    std::string_view option;
    std::string_view fileType;  // the save dialog's entry that saves in it
    std::string_view charset;   // as the page declares it
};

// The designed encoding first: the save dialog starts with it.
inline constexpr std::array<EncodingChoice, 2> kEncodings{{
    {Encoding::ShiftJis, "shift_jis", "htmlファイル", "Shift_JIS"},
    {Encoding::Utf8, "utf-8", "htmlファイル (UTF-8)", "UTF-8"},
}};

// The table's entry for a choice; nullptr for a value that names none.
const LayoutChoice* ChoiceOf(Layout layout);
const LabelChoice* ChoiceOf(LabelStyle style);
const EncodingChoice* ChoiceOf(Encoding encoding);

// The choice of a window's option code, if the code names one.
std::optional<Layout> LayoutOfCode(int code);
std::optional<LabelStyle> LabelStyleOfCode(int code);
std::optional<Encoding> EncodingOfCode(int code);

}  // namespace html
