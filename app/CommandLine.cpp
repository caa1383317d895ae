#include "app/CommandLine.h"

#include <array>
#include <cstdlib>
#include <cstdio>
#include <string_view>
#include <vector>

#include "html/file.h"
#include "html/page.h"
#include "model/month.h"
#include "vcl/OptionParser.h"
#include "rtl/SysUtils.h"

#ifndef HIBIMAKER_VERSION
#define HIBIMAKER_VERSION "0"
#endif

namespace cli {

namespace {

constexpr std::string_view kProgram = "hibimaker";

// C streams rather than iostreams: a program that only opens the window then
// never sets up the standard iostream objects and their locale.
void PrintTo(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// A line of the program's complaints: its name, then `message`.
std::string Complaint(std::string_view message) {
    return std::string(kProgram) + ": " + std::string(message) + "\n";
}

// A message in the user's language.
struct Text {
    std::string_view en, ja;
    std::string_view In(bool japanese) const { return japanese ? ja : en; }
};

template <class Table>
std::string Joined(const Table& table) {
    std::string out;
    for (const auto& entry : table) {
        if (!out.empty()) out += ", ";
        out += entry.option;
    }
    return out;
}

// "--name: " followed by the message with each "%s" replaced in turn.
std::string Problem(std::string_view option, std::string_view pattern,
                    std::initializer_list<std::string_view> arguments) {
    std::string message(option);
    message += ": ";
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 2) == "%s" && next != arguments.end()) {
            message += *next++;
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return message;
}

// The entry of `table` named `name` on the command line.
template <class Table>
const typename Table::value_type& Named(const Table& table, std::string_view name,
                                        std::string_view option, bool japanese) {
    for (const auto& entry : table)
        if (entry.option == name) return entry;
    constexpr Text kUnknown{"unknown value '%s'; accepted: %s",
                            "'%s' は指定できません。指定できるのは %s です"};
    throw UsageError(Problem(option, kUnknown.In(japanese), {name, Joined(table)}));
}

std::string RgbText(TColor stored) { return html::ColourText(RedBlueExchange(stored)); }

std::string PairText(const model::ColourPair& pair) {
    return RgbText(pair.font) + "/" + RgbText(pair.base);
}

// Six hex digits, red first, with an optional leading '#'; the stored value.
std::optional<TColor> ParseRgb(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return RedBlueExchange(static_cast<TColor>(rgb));
}

model::ColourPair ParsePair(const std::optional<std::string>& text, const model::ColourPair& start,
                           std::string_view option, bool japanese) {
    if (!text) return start;
    const auto slash = text->find('/');
    if (slash != std::string::npos) {
        const auto font = ParseRgb(std::string_view(*text).substr(0, slash));
        const auto base = ParseRgb(std::string_view(*text).substr(slash + 1));
        if (font && base) return {*font, *base};
    }
    constexpr Text kBadColour{
        "'%s' is not a colour pair; write text/background colour as RRGGBB/RRGGBB "
        "(hex, red first), e.g. %s",
        "'%s' は色の組ではありません。文字色/背景色を RRGGBB/RRGGBB (16進数、赤が先) で"
        "指定してください (例 %s)"};
    throw UsageError(Problem(option, kBadColour.In(japanese), {*text, PairText(start)}));
}

const std::string& Required(const std::optional<std::string>& value, std::string_view option,
                            bool japanese) {
    constexpr Text kMissing{"missing; the page needs --year, --month and --output",
                            "がありません。ページには --year、--month、--output が必要です"};
    if (!value) throw UsageError(Problem(option, kMissing.In(japanese), {}));
    return *value;
}

}  // namespace

bool JapaneseLocale(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (value && *value) return std::string_view(value).starts_with("ja");
    }
    return false;
}

PageChoice CheckArguments(const PageArguments& a, bool japanese) {
    PageChoice c;
    html::PageDescription& page = c.page;
    page.yearText = Required(a.year, "--year", japanese);
    page.monthText = Required(a.month, "--month", japanese);
    c.output = Required(a.output, "--output", japanese);

    // Converted as the window converts its two boxes: the year first.
    const auto convert = [](std::string_view option, const std::string& text) {
        try {
            return StrToInt(text);
        } catch (const EConvertError& e) {
            throw EConvertError(std::string(option) + ": " + e.Message());
        }
    };
    page.year = convert("--year", page.yearText);
    page.month = convert("--month", page.monthText);
    if (!model::IsValidMonth(page.year, 1)) {
        constexpr Text kYear{"'%s' is out of range; the year must be 1900 to 2147483647",
                             "'%s' は範囲外です。年は 1900 から 2147483647 までです"};
        throw UsageError(Problem("--year", kYear.In(japanese), {page.yearText}));
    }
    if (!model::IsValidMonth(page.year, page.month)) {
        constexpr Text kMonth{"'%s' is out of range; the month must be 1 to 12",
                              "'%s' は範囲外です。月は 1 から 12 までです"};
        throw UsageError(Problem("--month", kMonth.In(japanese), {page.monthText}));
    }

    page.layout = Named(html::kLayouts, a.layout, "--layout", japanese).layout;
    page.labels = Named(html::kLabelStyles, a.labels, "--labels", japanese).style;
    page.memo = a.memo;
    const model::ClassColours& start = model::kStartClassColours;
    page.classes.weekday =
        ParsePair(a.weekdayColours, start.weekday, "--weekday-colours", japanese);
    page.classes.saturday =
        ParsePair(a.saturdayColours, start.saturday, "--saturday-colours", japanese);
    page.classes.sunday = ParsePair(a.sundayColours, start.sunday, "--sunday-colours", japanese);
    page.classes.memo = ParsePair(a.memoColours, start.memo, "--memo-colours", japanese);
    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(page.year, page.month),
                                      page.classes);
    return c;
}

int WritePage(const PageArguments& arguments, bool japanese, std::string& err) {
    PageChoice choice;
    try {
        choice = CheckArguments(arguments, japanese);
    } catch (const UsageError& e) {
        err += Complaint(e.what());
        return kStatusUsage;
    } catch (const EConvertError& e) {
        err += Complaint(e.Message() + ".");
        return kStatusUsage;
    }
    try {
        html::SaveBytes(choice.output, html::BuildPage(choice.page));
    } catch (const Exception& e) {
        // The window's message, as its error box shows it.
        err += Complaint(e.Message() + ".");
        return kStatusSaveFailed;
    }
    return kStatusSaved;
}

namespace {

// Options of the page mode.
std::vector<OptionDesc> Options(bool japanese) {
    const auto t = [japanese](std::string_view en, std::string_view ja) {
        return std::string(japanese ? ja : en);
    };
    const auto colours = [&](std::string_view en, std::string_view ja,
                             const model::ColourPair& start) {
        return t(en, ja) + t(" (default ", " (既定 ") + PairText(start) + ")";
    };
    return {
        {{"year"}, "year", t("Year of the page, 1900 or later.", "ページの年 (1900 以降)。")},
        {{"month"}, "month", t("Month of the page, 1 to 12.", "ページの月 (1 から 12)。")},
        {{"layout"}, "name",
         t("Table layout: list, list-2 (two columns), grid-sunday-left or grid-sunday-right "
           "(default list).",
           "カレンダー形式: list (一覧表一列)、 list-2 (一覧表二列)、 grid-sunday-left (七列日曜左)、 "
           "grid-sunday-right (七列日曜右)。 既定は list。")},
        {{"labels"}, "style",
         t("Weekday labels: none, letter, three-letters or kanji (default none).",
           "曜日形式: none (曜日非表示)、 letter (英字一字)、 three-letters (英字三字)、 kanji (漢字)。 "
           "既定は none。")},
        {{"memo"}, "", t("Add a memo column to every day.", "メモ欄を付けます。")},
        {{"weekday-colours"}, "FG/BG",
         colours("Text and background colour of weekdays, RRGGBB/RRGGBB in hex, red first.",
                 "平日の文字色/背景色。 16進数 RRGGBB/RRGGBB (赤が先)。",
                 model::kStartClassColours.weekday)},
        {{"saturday-colours"}, "FG/BG",
         colours("Colours of Saturdays.", "土曜日の色。", model::kStartClassColours.saturday)},
        {{"sunday-colours"}, "FG/BG",
         colours("Colours of Sundays.", "日曜日の色。", model::kStartClassColours.sunday)},
        {{"memo-colours"}, "FG/BG",
         colours("Colours of the memo column.", "メモ欄の色。", model::kStartClassColours.memo)},
        {{"o", "output"}, "file",
         t("Write the page (Shift-JIS, CR LF) to this file; an existing file is replaced "
           "only once the whole page is written.",
           "ページ (Shift-JIS、CR LF) を書くファイル。 既存のファイルは、 ページ全体を"
           "書き終えてから置き換えます。")},
    };
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    const bool japanese = JapaneseLocale([](const char* v) { return std::getenv(v); });
    OptionParserSetup setup{
        .programName = std::string(kProgram),
        .version = HIBIMAKER_VERSION,
        .description = japanese
                           ? "月の暦を HTML ページにします。オプションなしでウィンドウを開きます。\n"
                             "--year、--month、--output を指定すると、ウィンドウを開かずに"
                             "ページを書きます。"
                           : "Writes the calendar of one month as an HTML page. Without options "
                             "it opens its window;\nwith --year, --month and --output it writes "
                             "the page without the window.",
        .helpDescription = japanese ? "この説明を表示します。" : "Show this help.",
        .versionDescription = japanese ? "版を表示します。" : "Show the version.",
        .options = Options(japanese),
        .japanese = japanese};
    const ParsedOptions parsed = ParseOptions(argc, argv, setup);

    constexpr Text kTryHelp{"Try 'hibimaker --help' for more information.",
                            "詳しくは 'hibimaker --help' を見てください。"};
    const auto usageError = [&](const std::string& message) {
        PrintTo(stderr, Complaint(message) + std::string(kTryHelp.In(japanese)) + "\n");
        return kStatusUsage;
    };
    switch (parsed.outcome) {
        case ParsedOptions::Outcome::Error: return usageError(parsed.text);
        case ParsedOptions::Outcome::Help:
        case ParsedOptions::Outcome::Version: PrintTo(stdout, parsed.text); return 0;
        case ParsedOptions::Outcome::Run: break;
    }
    if (!parsed.positional.empty()) {
        constexpr Text kUnexpected{"unexpected argument '%s'", "余分な引数 '%s' があります"};
        return usageError(Format(kUnexpected.In(japanese), parsed.positional.front()));
    }

    const auto value = [&](const char* name) -> std::optional<std::string> {
        const auto found = parsed.values.find(name);
        if (found == parsed.values.end()) return std::nullopt;
        return found->second;
    };
    PageArguments a;
    a.year = value("year");
    a.month = value("month");
    a.output = value("o");
    a.layout = value("layout").value_or(a.layout);
    a.labels = value("labels").value_or(a.labels);
    a.memo = parsed.Has("memo");
    a.weekdayColours = value("weekday-colours");
    a.saturdayColours = value("saturday-colours");
    a.sundayColours = value("sunday-colours");
    a.memoColours = value("memo-colours");
    std::string err;
    const int status = WritePage(a, japanese, err);
    PrintTo(stderr, err);
    return status;
}

}  // namespace cli
