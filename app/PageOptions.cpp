// The page mode: the page options checked into a page description, the page
// built and saved.
#include <charconv>
#include <cstdint>
#include <map>

#include "app/CommandLine.h"
#include "app/CommandLineText.h"
#include "html/file.h"
#include "model/holidays.h"
#include "model/month.h"
#include "rtl/FileName.h"
#include "rtl/SysUtils.h"

namespace cli {

namespace {

// A usage error about `option`.
UsageError Refusal(std::string_view option, const QString& message) {
    // The message names the option through About and is held as UTF-8 bytes in the UsageError.
    return UsageError(Utf8(About(option, message)));
}

template <class Table>
QString Joined(const Table& table) {
    // Joins each entry's option text with ", " to give the list of accepted values in the error
    // message.
    QString out;
    for (const auto& entry : table) {
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += Q(entry.option);
    }
    return out;
}

// The entry of `table` named `name` on the command line; the first entry
// when none is named.
template <class Table>
const typename Table::value_type& Named(const Table& table, const std::optional<std::string>& name,
                                        std::string_view option) {
    // Matching is exact, and the table's first entry is the default, so reordering a table changes
    // what an absent option means.
    if (!name) return table.front();
    for (const auto& entry : table)
        if (entry.option == *name) return entry;
    throw Refusal(
        option,
        CommandLine::tr("unknown value '%1'; accepted: %2").arg(Typed(*name), Joined(table)));
}

// Six hex digits, red first, with an optional leading '#'; the stored value.
std::optional<TColor> ParseRgb(std::string_view text) {
    // After an optional '#', exactly six characters must all be read as hex. "#FF8000" gives
    // 0xFF8000, which RedBlueExchange turns into the stored TColor; "FF800", "FF8000x" and
    // "0xFF8000" are refused.
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t rgb = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, rgb, 16);
    if (text.size() != 6 || error != std::errc() || stop != end) return std::nullopt;
    return RedBlueExchange(static_cast<TColor>(rgb));
}

// "RRGGBB/RRGGBB": text colour, then background colour.
std::optional<model::ColourPair> ParsePair(std::string_view text) {
    // Splits at the first '/', so a second slash lands in the background half and fails there;
    // both halves must parse.
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto font = ParseRgb(text.substr(0, slash));
    const auto base = ParseRgb(text.substr(slash + 1));
    if (!font || !base) return std::nullopt;
    return model::ColourPair{*font, *base};
}

model::ColourPair ClassPair(const std::optional<std::string>& text, const model::ColourPair& start,
                            std::string_view option) {
    // An absent option keeps the starting pair, which the error message also shows as its example.
    if (!text) return start;
    if (const auto pair = ParsePair(*text)) return *pair;
    throw Refusal(option, CommandLine::tr("'%1' is not a colour pair; write text/background "
                                          "colour as RRGGBB/RRGGBB (hex, red first), e.g. %2")
                              .arg(Typed(*text), PairText(start)));
}

const std::string& Required(const std::optional<std::string>& value, std::string_view option) {
    if (!value)
        throw Refusal(option,
                      CommandLine::tr("missing; the page needs --year, --month and --output"));
    return *value;
}

// Converted as the window converts its two boxes, with its message.
std::int32_t Converted(const std::string& text, std::string_view option) {
    if (const auto value = TryStrToInt(text)) return *value;
    throw Refusal(option, NotAnInteger(text));
}

void CheckMonth(const html::PageDescription& page) {
    // The year is checked with month 1, so a bad year is reported against --year even when the
    // month is bad too.
    if (!model::IsValidMonth(page.year, 1))
        throw Refusal("--year",
                      CommandLine::tr("'%1' is out of range; the year must be 1900 to 2147483647")
                          .arg(Typed(page.yearText)));
    if (!model::IsValidMonth(page.year, page.month))
        throw Refusal("--month", CommandLine::tr("'%1' is out of range; the month must be 1 to 12")
                                     .arg(Typed(page.monthText)));
}

// The holidays of the page's month, if it colours them.
model::DaySet Holidays(const PageArguments& a, const html::PageDescription& page) {
    // Without --holidays there are no holiday days, and --holiday-colours is refused because it
    // would colour nothing. With --holidays, a year whose holidays are not known is refused.
    if (!a.holidays) {
        if (a.holidayColours)
            throw Refusal("--holiday-colours",
                          CommandLine::tr("holidays are coloured only with --holidays"));
        return {};
    }
    if (!model::HolidaysKnown(page.year))
        throw Refusal("--holidays", HolidayRangeMessage(page.yearText));
    return model::HolidayDays(page.year, page.month);
}

struct DayColour {
    int day;
    model::ColourPair colours;
};

// "D=RRGGBB/RRGGBB", the day in decimal digits.
std::optional<DayColour> ParseDay(std::string_view item) {
    const auto equals = item.find('=');
    // The first character must be a digit, which refuses a signed day such as "-3". "03=..." gives
    // day 3, and a day too big for int fails through from_chars.
    if (equals == std::string_view::npos || equals == 0 || item[0] < '0' || item[0] > '9')
        return std::nullopt;
    int day = 0;
    const char* const dayEnd = item.data() + equals;
    const auto [stop, error] = std::from_chars(item.data(), dayEnd, day);
    const auto colours = ParsePair(item.substr(equals + 1));
    if (error != std::errc() || stop != dayEnd || !colours) return std::nullopt;
    return DayColour{day, *colours};
}

// One --day value: "D=RRGGBB/RRGGBB", several joined by ",". Each day's
// colours, each day given once.
std::map<int, model::ColourPair> DayColoursOf(const std::string& value, int daysInMonth) {
    std::map<int, model::ColourPair> days;
    std::string_view rest = value;
    // `last` is set when no comma remains, so the final item is read too. A trailing comma or an
    // empty value leaves an empty item that ParseDay refuses. "3=0000FF/FF8000,16=000000/00CC66"
    // gives days 3 and 16.
    for (bool last = false; !last;) {
        const std::string_view item = rest.substr(0, rest.find(','));
        last = item.size() == rest.size();
        rest.remove_prefix(last ? item.size() : item.size() + 1);
        const std::optional<DayColour> given = ParseDay(item);
        if (!given)
            throw Refusal("--day", CommandLine::tr(
                                       "'%1' is not a day with its colours; write D=RRGGBB/RRGGBB "
                                       "(the day, then text/background colour in hex, red "
                                       "first), several joined by commas, e.g. "
                                       "3=0000FF/FF8000,16=000000/00CC66")
                                       .arg(Typed(value)));
        // Days are checked against this month's length, not against 31.
        if (given->day < 1 || given->day > daysInMonth)
            throw Refusal("--day", CommandLine::tr("'%1': the month has days 1 to %2")
                                       .arg(Typed(item), QString::number(daysInMonth)));
        const auto [at, added] = days.emplace(given->day, given->colours);
        // The same day given again with the same colours is kept once; with different colours it
        // is refused.
        if (!added && at->second != given->colours)
            throw Refusal("--day",
                          CommandLine::tr("'%1': day %2 is given twice with different colours")
                              .arg(Typed(value), QString::number(given->day)));
    }
    return days;
}

QString RefusalReason(const FileNameRefusal& refusal) {
    switch (refusal.fault) {
        case NameFault::ControlCharacter:
            return CommandLine::tr(
                "a file name cannot hold control characters (line breaks, "
                "tabs, marks that turn the text around and the like)");
        case NameFault::NameTooLong:
            return CommandLine::tr(
                       "the file name is too long (this folder takes names of up to "
                       "%1 bytes with the extension, and it has %2 bytes)")
                .arg(QString::number(refusal.maxNameBytes), QString::number(refusal.nameBytes));
        case NameFault::PathTooLong:
            return CommandLine::tr("the path with its folders is too long");
    }
    // Reached only for a fault value the switch does not list, and gives an empty reason.
    return {};
}

// A file name the save dialog would take.
void CheckOutput(const std::string& path) {
    // Called only for paths other than "-"; an empty name is refused before RefuseFileName sees
    // it.
    if (path.empty()) throw Refusal("--output", CommandLine::tr("the file name is empty"));
    if (const std::optional<FileNameRefusal> refusal = RefuseFileName(path))
        throw Refusal("--output", RefusalReason(*refusal) + QStringLiteral(": ") + PathShown(path));
}

}  // namespace

PageChoice CheckArguments(const PageArguments& a) {
    PageChoice c;
    html::PageDescription& page = c.page;
    // All three required values are checked for presence before any is converted, so a missing
    // --output is reported even when the year is bad.
    page.yearText = Required(a.year, "--year");
    page.monthText = Required(a.month, "--month");
    c.path = Required(a.output, "--output");

    // The year first, as in the window.
    page.year = Converted(page.yearText, "--year");
    page.month = Converted(page.monthText, "--month");
    CheckMonth(page);

    // An absent --layout, --labels or --encoding picks its table's first entry.
    page.layout = Named(html::kLayouts, a.layout, "--layout").layout;
    page.labels = Named(html::kLabelStyles, a.labels, "--labels").style;
    page.encoding = Named(html::kEncodings, a.encoding, "--encoding").encoding;
    page.memo = a.memo;

    const model::ClassColours& start = model::kStartClassColours;
    model::ClassColours& classes = page.classes;
    classes.weekday = ClassPair(a.weekdayColours, start.weekday, "--weekday-colours");
    classes.saturday = ClassPair(a.saturdayColours, start.saturday, "--saturday-colours");
    classes.sunday = ClassPair(a.sundayColours, start.sunday, "--sunday-colours");
    classes.memo = ClassPair(a.memoColours, start.memo, "--memo-colours");
    // The holiday pair defaults to the Sunday pair as just resolved, so a custom --sunday-colours
    // also colours holidays unless --holiday-colours is given.
    classes.holiday = ClassPair(a.holidayColours, classes.sunday, "--holiday-colours");
    // Holidays runs here, after CheckMonth, so the year it checks is already in range.
    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(page.year, page.month), classes,
                                      Holidays(a, page));
    // Over the class colours, a later value winning for the same day.
    const int daysInMonth = model::DaysInMonth(page.year, page.month);
    // Each --day value is checked whole, then written over the class colours in order. A day named
    // in two values takes the later value's colours, while a conflict within one value is refused.
    for (const std::string& value : a.days)
        for (const auto& [day, pair] : DayColoursOf(value, daysInMonth))
            page.days[static_cast<std::size_t>(day)] = pair;

    // "-" sends the page to standard output and skips the file-name checks.
    if (c.path == "-") {
        c.destination = Destination::StandardOutput;
    } else {
        CheckOutput(c.path);
    }
    return c;
}

Outcome WritePage(const PageArguments& arguments) {
    Outcome outcome;
    PageChoice choice;
    // Argument faults give status kStatusUsage with nothing built; other exceptions from
    // CheckArguments propagate.
    try {
        choice = CheckArguments(arguments);
    } catch (const UsageError& e) {
        outcome.err = Complaint(Q(e.what()));
        outcome.status = kStatusUsage;
        return outcome;
    }
    try {
        std::string bytes = html::BuildPage(choice.page);
        // For standard output the bytes go into outcome.out for the caller to write; otherwise
        // they are saved here.
        if (choice.destination == Destination::StandardOutput)
            outcome.out = std::move(bytes);
        else
            html::SaveBytes(choice.path, bytes);
    } catch (const EFCreateError& e) {
        outcome.err = Failure(CommandLine::tr("cannot create file %1").arg(PathShown(choice.path)),
                              e.SystemError());
        outcome.status = kStatusSaveFailed;
    } catch (const EStreamError& e) {
        outcome.err = Failure(CommandLine::tr("stream write error"), e.SystemError());
        outcome.status = kStatusSaveFailed;
    }
    // On success, err stays empty and status keeps Outcome's default.
    return outcome;
}

}  // namespace cli
