/*
 * Runs the program without its window. RunCommandLine sets up a Qt core application, and a
 * translator for a Japanese locale, then passes the arguments to Execute and prints the Outcome it
 * gets back. Execute parses the arguments against kOptions and answers --help, --version and
 * --list-holidays itself. It hands every other command line to WritePage as PageArguments. Usage
 * problems end with status 2, a complaint and a pointer to --help on standard error; a failed
 * write to standard output turns the status into 1.
 */
#include "app/CommandLine.h"

#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/CommandLineText.h"
#include "app/OptionParser.h"
#include "model/holidays.h"
#include "rtl/SysUtils.h"

#ifndef HIBIMAKER_VERSION
// Used only when the build defines no version; --version then prints "hibimaker 0".
#define HIBIMAKER_VERSION "0"
#endif

namespace cli {

bool JapaneseLocale(const std::function<const char*(const char*)>& getenv) {
    // The first variable that is set and not empty decides, even when it names another language:
    // LANGUAGE=en with LANG=ja_JP.UTF-8 gives false.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // Only a prefix counts, so "ja_JP.UTF-8" and "ja" match and "en_JA" does not.
        if (value && *value) return std::string_view(value).starts_with("ja");
    }
    return false;
}

JapaneseTexts::JapaneseTexts() : translator_(std::make_unique<QTranslator>()) {
    // Built into the program from app/translations/hibimaker_ja.ts.
    if (translator_->load(QStringLiteral(":/i18n/hibimaker_ja.qm")))
        QCoreApplication::installTranslator(translator_.get());
}

// The translator is taken out of the application before the unique_ptr deletes it, whether or not
// it loaded.
JapaneseTexts::~JapaneseTexts() { QCoreApplication::removeTranslator(translator_.get()); }

namespace {

// ParseOptions checks the arguments against this table, and HelpText lists the options in this
// order. An entry gives the long name, a short letter or 0, the arity and the placeholder shown in
// the help. The entries without arity are read with Has as switches. A new entry also needs a case
// in Description, or its help line is empty.
constexpr OptionSpec kOptions[] = {
    {"help", 'h'},
    {"version", 'v'},
    {"year", 0, Arity::Once, "year"},
    {"month", 0, Arity::Once, "month"},
    {"layout", 0, Arity::Once, "name"},
    {"labels", 0, Arity::Once, "style"},
    {"memo"},
    {"encoding", 0, Arity::Once, "name"},
    {"weekday-colours", 0, Arity::Once, "FG/BG"},
    {"saturday-colours", 0, Arity::Once, "FG/BG"},
    {"sunday-colours", 0, Arity::Once, "FG/BG"},
    {"memo-colours", 0, Arity::Once, "FG/BG"},
    {"holidays"},
    {"holiday-colours", 0, Arity::Once, "FG/BG"},
    {"day", 0, Arity::Repeatable, "D=FG/BG,..."},
    {"output", 'o', Arity::Once, "file"},
    {"list-holidays", 0, Arity::Once, "year"},
};

// For example, the weekday line ends in "(default FG/BG)." with the start colours as PairText
// spells them.
QString ColoursOf(const QString& what, const model::ColourPair& start) {
    return CommandLine::tr("%1 (default %2).").arg(what, PairText(start));
}

// A name not matched here gets an empty QString.
QString Description(std::string_view option) {
    // The defaults shown come from the model's start colours, so the help follows any change to
    // them.
    const model::ClassColours& start = model::kStartClassColours;
    if (option == "help") return CommandLine::tr("Show this help.");
    if (option == "version") return CommandLine::tr("Show the version.");
    if (option == "year") return CommandLine::tr("Year of the page, 1900 or later.");
    if (option == "month") return CommandLine::tr("Month of the page, 1 to 12.");
    if (option == "layout")
        return CommandLine::tr(
            "Table layout: list, list-2 (two columns), grid-sunday-left or "
            "grid-sunday-right (default list).");
    if (option == "labels")
        return CommandLine::tr(
            "Weekday labels: none, letter, three-letters or kanji (default none).");
    if (option == "memo") return CommandLine::tr("Add a memo column to every day.");
    if (option == "encoding")
        return CommandLine::tr("Encoding of the page: shift_jis (default) or utf-8.");
    if (option == "weekday-colours")
        return ColoursOf(CommandLine::tr("Text and background colour of weekdays, RRGGBB/RRGGBB in "
                                         "hex, red first"),
                         start.weekday);
    if (option == "saturday-colours")
        return ColoursOf(CommandLine::tr("Colours of Saturdays"), start.saturday);
    if (option == "sunday-colours")
        return ColoursOf(CommandLine::tr("Colours of Sundays"), start.sunday);
    if (option == "memo-colours")
        return ColoursOf(CommandLine::tr("Colours of the memo column"), start.memo);
    if (option == "holidays")
        return CommandLine::tr(
                   "Colour Japan's national holidays in the holiday colours (years %1 to %2).")
            .arg(QString::number(model::kFirstHolidayYear),
                 QString::number(model::kLastHolidayYear));
    if (option == "holiday-colours")
        return CommandLine::tr(
            "Colours of holidays with --holidays (default: the Sunday colours).");
    if (option == "day")
        return CommandLine::tr(
            "Colours of single days over those of their class, e.g. "
            "3=0000FF/FF8000,16=000000/00CC66; may be repeated, and a later one "
            "for the same day wins.");
    if (option == "output")
        return CommandLine::tr(
            "Write the page to this file, or to standard output for \"-\"; an "
            "existing file is replaced only once the whole page is written.");
    if (option == "list-holidays")
        return CommandLine::tr(
            "Print the national holidays of a year, a line \"YYYY-MM-DD name\" "
            "each, and nothing else.");
    return {};
}

std::string Paragraph(const QString& text) { return Wrapped(Utf8(text), kHelpWidth); }

// Usage, description, a blank line, the option list, a blank line, then the exit statuses, each
// wrapped to kHelpWidth.
std::string HelpText() {
    std::vector<HelpEntry> entries;
    for (const OptionSpec& option : kOptions)
        entries.push_back({option, Utf8(Description(option.name))});
    return Paragraph(CommandLine::tr("Usage: hibimaker [options]")) +
           Paragraph(
               CommandLine::tr("Writes the calendar of one month as an HTML page. Without "
                               "options it opens its window; with --year, --month and --output "
                               "it writes the page without the window.")) +
           "\n" + Paragraph(CommandLine::tr("Options:")) + OptionsHelp(entries) + "\n" +
           Paragraph(CommandLine::tr("Exit status: 0 when the page is written, 1 when it cannot be "
                                     "saved (an existing file is kept), 2 for a command line that "
                                     "cannot be carried out."));
}

QString TryHelp() { return CommandLine::tr("Try 'hibimaker --help' for more information."); }

// Standard output stays empty; standard error gets the complaint line, then the pointer to --help.
Outcome UsageFailure(const QString& message) {
    return {kStatusUsage, {}, Complaint(message) + Utf8(TryHelp()) + "\n"};
}

QString OptionMessage(const OptionError& e) {
    // Each message names the option as Name() prefixed with "--", e.g. "--year: the value is
    // missing".
    const std::string option = "--" + e.Name();
    switch (e.Fault()) {
        case OptionFault::Unknown:
            return CommandLine::tr("unknown option '%1'").arg(Typed(e.Typed()));
        case OptionFault::MissingValue:
            return About(option, CommandLine::tr("the value is missing"));
        case OptionFault::UnexpectedValue:
            return About(
                option, CommandLine::tr("takes no value, but is given '%1'").arg(Typed(e.Typed())));
        case OptionFault::GivenTwice:
            return About(option, CommandLine::tr("given twice with different values, '%1' and '%2'")
                                     .arg(Typed(e.FirstValue()), Typed(e.SecondValue())));
    }
    // Reached only for a fault value that no case names: the typed text alone.
    return Typed(e.Typed());
}

// A line "YYYY-MM-DD name" for each national holiday of the year.
Outcome ListHolidays(const std::string& yearText) {
    // "abc" fails here and "1800" passes, so a year out of range gets its own message from the
    // check below.
    const std::optional<std::int32_t> year = TryStrToInt(yearText);
    if (!year) return UsageFailure(About("--list-holidays", NotAnInteger(yearText)));
    if (!model::HolidaysKnown(*year))
        return UsageFailure(About("--list-holidays", HolidayRangeMessage(yearText)));
    Outcome outcome;
    // Pads to two digits: month 5 gives "05".
    const auto twoDigits = [](int number) {
        return QString::number(number).rightJustified(2, '0');
    };
    for (const model::Holiday& holiday : model::HolidaysOfYear(*year)) {
        // For 2024, month 1, day 1 this yields "2024-01-01 "; the holiday's name bytes are then
        // appended unchanged.
        outcome.out += Utf8(
            QStringLiteral("%1-%2-%3 ")
                .arg(QString::number(*year), twoDigits(holiday.month), twoDigits(holiday.day)));
        outcome.out += holiday.name;
        outcome.out += '\n';
    }
    // Status stays kStatusDone and err stays empty.
    return outcome;
}

// Copies the typed bytes without checking them; options not given stay nullopt, and WritePage does
// every check.
PageArguments PageArgumentsOf(const ParsedOptions& parsed) {
    PageArguments a;
    a.year = parsed.Value("year");
    a.month = parsed.Value("month");
    a.output = parsed.Value("output");
    a.layout = parsed.Value("layout");
    a.labels = parsed.Value("labels");
    a.encoding = parsed.Value("encoding");
    a.memo = parsed.Has("memo");
    a.holidays = parsed.Has("holidays");
    a.weekdayColours = parsed.Value("weekday-colours");
    a.saturdayColours = parsed.Value("saturday-colours");
    a.sundayColours = parsed.Value("sunday-colours");
    a.memoColours = parsed.Value("memo-colours");
    a.holidayColours = parsed.Value("holiday-colours");
    // Every --day value in the order given, so a later value for the same day can win.
    a.days = parsed.Values("day");
    return a;
}

// Writes all of `bytes`; false, with errno set, when they cannot be.
// C streams rather than iostreams: a program that only opens the window then
// never sets up the standard iostream objects and their locale.
bool Print(std::FILE* stream, const std::string& bytes) {
    // A short write is detected by comparing the count; an empty string writes 0 of 0 and counts
    // as written.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fflush runs first, so it runs even after a short write; errno then comes from whichever call
    // failed.
    return std::fflush(stream) == 0 && written;
}

}  // namespace

Outcome Execute(std::span<const std::string> arguments) {
    ParsedOptions parsed;
    try {
        // Only OptionError is turned into a usage failure; any other exception leaves Execute.
        parsed = ParseOptions(arguments, kOptions);
    } catch (const OptionError& e) {
        return UsageFailure(OptionMessage(e));
    }
    // --help wins over everything checked after it, including stray arguments and --list-holidays.
    if (parsed.Has("help")) return {kStatusDone, HelpText(), {}};
    if (parsed.Has("version")) return {kStatusDone, "hibimaker " HIBIMAKER_VERSION "\n", {}};
    // Only the first stray argument is named.
    if (!parsed.positional.empty())
        return UsageFailure(
            CommandLine::tr("unexpected argument '%1'").arg(Typed(parsed.positional.front())));
    if (const auto year = parsed.Value("list-holidays")) {
        // Any entry in parsed.values besides --list-holidays's own makes the listing refuse.
        if (parsed.values.size() > 1)
            return UsageFailure(
                About("--list-holidays",
                      CommandLine::tr("prints the holidays alone and takes no other option")));
        return ListHolidays(*year);
    }
    // Every remaining command line, even one with no page options, is handed to WritePage to
    // check.
    return WritePage(PageArgumentsOf(parsed));
}

std::optional<int> RunCommandLine(int argc, char** argv) {
    // No core application is created here, so the window mode can set up its own.
    if (argc <= 1) return std::nullopt;
    // A core application carries the translation and sets the C library's
    // locale, in which the system's reasons are worded; it opens no display.
    char name[] = "hibimaker";
    // A fixed argv, so Qt sees none of the user's arguments; coreArgc and name must outlive core,
    // which keeps references to them.
    char* coreArgv[] = {name, nullptr};
    int coreArgc = 1;
    const QCoreApplication core(coreArgc, coreArgv);
    // Declared after core, so it is destroyed first and removes its translator while the
    // application still exists.
    std::optional<JapaneseTexts> japanese;
    if (JapaneseLocale([](const char* variable) { return std::getenv(variable); }))
        japanese.emplace();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Outcome outcome = Execute(arguments);
    // errno is copied at once, before tr or anything else can overwrite it.
    if (!Print(stdout, outcome.out)) {
        const int errnum = errno;
        outcome.err += Failure(CommandLine::tr("stream write error"), errnum);
        // Overrides whatever status Execute returned, 0 or 2 alike.
        outcome.status = kStatusSaveFailed;
    }
    // A failed write to standard error changes nothing.
    Print(stderr, outcome.err);
    return outcome.status;
}

}  // namespace cli
