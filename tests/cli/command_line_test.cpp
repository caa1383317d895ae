// The command line without the program around it: how options are read,
// what the page options make of a page, what each bad argument is told in
// either language, and what --help and --list-holidays print. The real
// program's statuses and files are checked by tests/cli/command_line.sh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/OptionParser.h"
#include "html/page.h"
#include "model/holidays.h"
#include "rtl/FileName.h"
#include "rtl/SysUtils.h"

namespace {

using Arguments = std::vector<std::string>;

// The lookup passed to cli::JapaneseLocale reads only each case's map, so the result depends on
// the listed variables alone. The cases show LC_ALL, LC_MESSAGES and LANGUAGE each taking
// precedence over LANG, an empty value being skipped as if unset, "C" counting as not Japanese,
// and English when nothing is set.
TEST(CommandLineLocale, FirstSetVariableDecides) {
    struct Case {
        std::map<std::string, std::string> env;
        // The answer cli::JapaneseLocale must give for `env`.
        bool japanese;
    };
    const Case cases[] = {
        {{}, false},
        {{{"LANG", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "en_GB.UTF-8"}}, false},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
        {{{"LANG", "C"}, {"LANGUAGE", "ja:en"}}, true},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, true},  // empty counts as not set
    };
    for (const Case& c : cases) {
        // A name missing from the map yields nullptr, which is how the function sees an unset
        // variable; the returned pointer stays valid because `cases` outlives the call.
        const bool japanese = cli::JapaneseLocale([&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        // The failure label is the value of the alphabetically first variable, since std::map
        // sorts its keys; the case with no variables shows nothing.
        EXPECT_EQ(japanese, c.japanese) << (c.env.empty() ? "" : c.env.begin()->second);
    }
}

// The parser on options of every kind.
constexpr cli::OptionSpec kSpecs[] = {
    {"help", 'h'},
    {"year", 0, cli::Arity::Once, "year"},
    {"memo"},
    {"day", 0, cli::Arity::Repeatable, "D=FG/BG"},
    {"output", 'o', cli::Arity::Once, "file"},
};

using Values = std::map<std::string, std::vector<std::string>, std::less<>>;

// Long names work with one dash or two, and values are joined by '=' or given as the next
// argument. A short letter takes its value joined directly or after '='. An option that takes a
// value always consumes the next argument, even one that looks like an option.
TEST(CommandLineParser, ReadsEveryWayOfWriting) {
    struct Case {
        Arguments arguments;
        Values values;
        Arguments positional;
    };
    // More rules the cases pin down: an identical repeat of a Once option is kept as one value,
    // and a flag stores a single "" however often it appears. A Repeatable option keeps every
    // value in order, duplicates included. A lone "-" is positional, and only the first "--" is
    // dropped, ending option parsing.
    const Case cases[] = {
        {{"--year", "2025"}, {{"year", {"2025"}}}, {}},
        {{"--year=2025"}, {{"year", {"2025"}}}, {}},
        {{"-year", "2025"}, {{"year", {"2025"}}}, {}},
        {{"-year=2025"}, {{"year", {"2025"}}}, {}},
        {{"--year", "--memo"}, {{"year", {"--memo"}}}, {}},  // a value is the next argument
        {{"-o", "p.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"-op.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"-o=p.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"--output=p.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"-output", "p.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"--output=a=b"}, {{"output", {"a=b"}}}, {}},
        {{"--output="}, {{"output", {""}}}, {}},
        {{"-o", "-"}, {{"output", {"-"}}}, {}},
        {{"-ocaf\xE9.htm"}, {{"output", {"caf\xE9.htm"}}}, {}},  // bytes as given
        {{"-o", "p.htm", "--output", "p.htm"}, {{"output", {"p.htm"}}}, {}},
        {{"--memo", "-memo"}, {{"memo", {""}}}, {}},
        {{"--day", "1=x", "--day=2=y", "--day", "1=x"}, {{"day", {"1=x", "2=y", "1=x"}}}, {}},
        {{"-", "--memo"}, {{"memo", {""}}}, {"-"}},
        {{"--memo", "--", "--year", "-o"}, {{"memo", {""}}}, {"--year", "-o"}},
        {{"p.htm", "--", "--"}, {}, {"p.htm", "--"}},
    };
    for (const Case& c : cases) {
        const std::string shown = testing::PrintToString(c.arguments);
        // A refusal is recorded as a failure showing the option as typed, so the loop goes on to
        // the remaining cases.
        try {
            const cli::ParsedOptions parsed = cli::ParseOptions(c.arguments, kSpecs);
            EXPECT_EQ(parsed.values, c.values) << shown;
            EXPECT_EQ(parsed.positional, c.positional) << shown;
        } catch (const cli::OptionError& e) {
            ADD_FAILURE() << shown << ": refused " << e.Typed();
        }
    }
}

// Fields a case leaves out of its initializer are empty strings, so an Unknown fault must report
// no name and no values, and a MissingValue fault no values.
TEST(CommandLineParser, RefusesWithTheOptionAsTyped) {
    struct Case {
        Arguments arguments;
        cli::OptionFault fault;
        std::string typed, name, first, second;
    };
    using F = cli::OptionFault;
    // A flag's letter followed by more letters, any prefix of a long name and three dashes are all
    // unknown. A missing value is blamed on the option that lacked it, not the one before.
    // GivenTwice reports the later argument as typed together with both values, even an empty
    // second one.
    const Case cases[] = {
        {{"--colour", "red"}, F::Unknown, "--colour"},
        {{"--colour=red"}, F::Unknown, "--colour=red"},
        {{"-x"}, F::Unknown, "-x"},
        {{"-hx"}, F::Unknown, "-hx"},          // a flag's letter takes nothing joined on
        {{"--y", "2025"}, F::Unknown, "--y"},  // no abbreviations
        {{"---year", "2025"}, F::Unknown, "---year"},
        {{"--year"}, F::MissingValue, "--year", "year"},
        {{"--memo", "-o"}, F::MissingValue, "-o", "output"},
        {{"--memo=yes"}, F::UnexpectedValue, "--memo=yes", "memo"},
        {{"-h="}, F::UnexpectedValue, "-h=", "help"},
        {{"--year", "2025", "-year=2026"}, F::GivenTwice, "-year=2026", "year", "2025", "2026"},
        {{"-oa.htm", "--output", "b.htm"}, F::GivenTwice, "--output", "output", "a.htm", "b.htm"},
        {{"-o", "p.htm", "-o", ""}, F::GivenTwice, "-o", "output", "p.htm", ""},
    };
    for (const Case& c : cases) {
        const std::string shown = testing::PrintToString(c.arguments);
        try {
            cli::ParseOptions(c.arguments, kSpecs);
            // Reached only when ParseOptions returned without throwing.
            ADD_FAILURE() << shown << ": accepted";
        } catch (const cli::OptionError& e) {
            EXPECT_EQ(e.Fault(), c.fault) << shown;
            EXPECT_EQ(e.Typed(), c.typed) << shown;
            EXPECT_EQ(e.Name(), c.name) << shown;
            EXPECT_EQ(e.FirstValue(), c.first) << shown;
            EXPECT_EQ(e.SecondValue(), c.second) << shown;
        }
    }
}

// The width includes the indent: with width 9 and indent 2, "  one two" fills exactly nine
// columns. Wide characters count two columns. In the kana case, "あいうえお" would fill ten, but "。"
// must stay with "お", so "お" moves down and the next line "お。かきく" is exactly ten. In the mixed
// case the break falls between the ideographs "表" and "示", at column 24, rather than at an earlier
// space.
TEST(CommandLineHelpLayout, BreaksAtSpacesAndBetweenIdeographsNotBeforeClosingMarks) {
    struct Case {
        std::string text;
        std::size_t width, indent;
        std::string lines;
    };
    const Case cases[] = {
        {"one two three", 7, 0, "one two\nthree\n"},
        {"one two three", 9, 2, "  one two\n  three\n"},
        {"abcdefghij", 4, 0, "abcd\nefgh\nij\n"},  // no space to break at
        {"first\nsecond", 80, 0, "first\nsecond\n"},
        // Five wide characters fill ten columns; the full stop stays with the
        // character before it.
        {"あいうえお。かきくけこ", 10, 0, "あいうえ\nお。かきく\nけこ\n"},
        {"曜日形式: none (曜日非表示)、letter", 24, 0, "曜日形式: none (曜日非表\n示)、letter\n"},
        // Halfwidth katakana take one column.
        {"ﾌｧｲﾙ ﾌｧｲﾙ", 9, 0, "ﾌｧｲﾙ ﾌｧｲﾙ\n"},
    };
    // The input text labels any failure.
    for (const Case& c : cases)
        EXPECT_EQ(cli::Wrapped(c.text, c.width, c.indent), c.lines) << c.text;
}

// Columns of a UTF-8 line as the C library counts them in C.UTF-8, apart
// from the program's own count.
int TerminalColumns(const std::string& line) {
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call; it is restored before returning.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    int columns = 0;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < line.size();) {
        wchar_t c;
        // mbrtowc returns 0 for a null character and (size_t)-1 or -2 for an invalid or incomplete
        // sequence, and both of those exceed the bytes left. Each such case gives 1000 columns, so
        // the 80-column check fails.
        const std::size_t length = std::mbrtowc(&c, line.data() + at, line.size() - at, &state);
        if (length == 0 || length > line.size() - at) {
            columns = 1000;  // not UTF-8
            break;
        }
        // wcwidth gives -1 for a non-printable character, which is counted as zero columns.
        columns += std::max(wcwidth(c), 0);
        at += length;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    return columns;
}

// getline strips each '\n', and a text ending in '\n' yields no empty last line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the command line in this process and returns its status and what it wrote to each stream,
// so no program needs launching.
cli::Outcome Execute(const Arguments& arguments) { return cli::Execute(arguments); }

void ExpectHelpWithin80Columns(const std::string& help) {
    for (const std::string& line : LinesOf(help)) EXPECT_LE(TerminalColumns(line), 80) << line;
}

// The first run gets the default texts, which are English. From the point where `japanese` is
// constructed until the end of the test, Execute produces the Japanese texts.
TEST(CommandLineHelp, FitsEightyColumnsInBothLanguages) {
    const cli::Outcome english = Execute({"--help"});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.err, "");
    ExpectHelpWithin80Columns(english.out);
    EXPECT_NE(english.out.find("  -o, --output <file>"), std::string::npos);
    EXPECT_NE(english.out.find("  --day <D=FG/BG,...>"), std::string::npos);

    cli::JapaneseTexts japanese;
    const cli::Outcome help = Execute({"-h"});
    EXPECT_EQ(help.status, 0);
    ExpectHelpWithin80Columns(help.out);
    // Every line of it translated: each option's description has Japanese in it.
    for (const std::string& line : LinesOf(help.out)) {
        // A line counts as Japanese when any byte has its high bit set, that is, when it holds any
        // non-ASCII UTF-8 character. Only option lines, which begin with two spaces and a dash,
        // must have one.
        const bool japanese =
            std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
        EXPECT_TRUE(japanese || !line.starts_with("  -")) << line;
    }
    EXPECT_NE(help.out.find("使い方: hibimaker"), std::string::npos);
}

// Version and help take precedence over every other argument. -v wins despite the invalid --year,
// --help listed before --version prints the help, and the -o page is never written.
TEST(CommandLineHelp, VersionAndHelpWinOverEverythingElse) {
    const std::string version = "hibimaker " HIBIMAKER_VERSION "\n";
    EXPECT_EQ(Execute({"--version"}).out, version);
    EXPECT_EQ(Execute({"--year", "x", "-v"}).out, version);
    const cli::Outcome help = Execute({"-o", "p.htm", "--help", "--version"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: hibimaker [options]\n"));
    // main has moved into a scratch folder, so this checks the relative name there.
    EXPECT_FALSE(std::filesystem::exists("p.htm"));
}

// The expected listing is built independently from model::HolidaysOfYear as "YYYY-MM-DD name"
// lines. The years include 1948 and 2150, the first and last years the messages say holidays are
// known for.
TEST(CommandLineHolidays, ThatYearsHolidaysOneALine) {
    for (const std::int32_t year : {1948, 1989, 2019, 2025, 2150}) {
        std::string expected;
        for (const model::Holiday& h : model::HolidaysOfYear(year)) {
            // "2150-12-31 " is eleven characters plus the terminator, well within sixteen for
            // these years.
            char date[16];
            std::snprintf(date, sizeof date, "%d-%02d-%02d ", year, h.month, h.day);
            expected += date + std::string(h.name) + "\n";
        }
        const cli::Outcome listed = Execute({"--list-holidays", std::to_string(year)});
        EXPECT_EQ(listed.status, 0);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.out, expected) << year;
    }
    // The table's names: 休日, not 国民の休日, for the day between two holidays.
    EXPECT_NE(Execute({"--list-holidays", "2019"}).out.find("\n2019-04-30 休日\n"),
              std::string::npos);
}

// A bad command line: status 2, nothing printed on standard output, and the
// message; `japanese` under the Japanese texts.
struct Refusal {
    // The whole command line, with no program name.
    Arguments arguments;
    // Whether the case runs with the Japanese texts in force.
    bool japanese;
    std::string message;  // standard error, whole or its first line
};

// The optional constructs JapaneseTexts only for a Japanese case and destroys it at the end of
// that iteration, so the next English case is unaffected.
void ExpectRefusals(std::initializer_list<Refusal> refusals) {
    for (const Refusal& r : refusals) {
        std::optional<cli::JapaneseTexts> japanese;
        if (r.japanese) japanese.emplace();
        const cli::Outcome outcome = Execute(r.arguments);
        const std::string shown = testing::PrintToString(r.arguments);
        EXPECT_EQ(outcome.status, 2) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        // This compares standard error up to and including its first newline. Output with no
        // newline makes find return npos, npos + 1 is zero, and the empty prefix then fails
        // against message + "\n".
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n') + 1), r.message + "\n") << shown;
    }
}

// A complete, valid page command line, so that any refusal comes from the appended options.
Arguments Page(Arguments more) {
    Arguments arguments{"--year", "2025", "--month", "2", "-o", "unused.htm"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(CommandLineMessages, OptionsInBothLanguages) {
    ExpectRefusals({
        {{"--colour=red"}, false, "hibimaker: unknown option '--colour=red'"},
        {{"-colour"}, true, "hibimaker: '-colour' というオプションはありません"},
        {{"--year"}, false, "hibimaker: --year: the value is missing"},
        {{"--memo=on"},
         true,
         "hibimaker: --memo: 値をとりませんが、'--memo=on' と指定されています"},
        {{"-o", "a", "-o", "b"},
         false,
         "hibimaker: --output: given twice with different values, 'a' and 'b'"},
        {{"p.htm"}, true, "hibimaker: 余分な引数 'p.htm' があります"},
        {{"--list-holidays", "2025", "--memo"},
         false,
         "hibimaker: --list-holidays: prints the holidays alone and takes no other option"},
    });
    // The full text for an unknown option: the message is followed by a second line pointing to
    // --help.
    const cli::Outcome unknown = Execute({"--colour"});
    EXPECT_EQ(unknown.err,
              "hibimaker: unknown option '--colour'\n"
              "Try 'hibimaker --help' for more information.\n");
}

TEST(CommandLineMessages, PageOptionsInBothLanguages) {
    // These cases show which check fires for each bad value. The first required option that is
    // missing is named. An unknown choice lists every accepted value. The year range is checked
    // before the holiday range, and a value that cannot be read as an integer is rejected before
    // any range check.
    ExpectRefusals({
        {{"--month", "2", "-o", "p.htm"},
         false,
         "hibimaker: --year: missing; the page needs --year, --month and --output"},
        {{"--year", "2025", "--month", "2"},
         true,
         "hibimaker: --output: 指定がありません。ページには --year、--month、--output が必要です"},
        {Page({"--layout", "grid"}), false,
         "hibimaker: --layout: unknown value 'grid'; accepted: list, list-2, grid-sunday-left, "
         "grid-sunday-right"},
        {Page({"--labels", "%1"}), false,
         "hibimaker: --labels: unknown value '%1'; accepted: none, letter, three-letters, kanji"},
        {Page({"--encoding", "UTF-8"}), true,
         "hibimaker: --encoding: 'UTF-8' は指定できません。指定できるのは shift_jis, utf-8 です"},
        {Page({"--sunday-colours", "FF0000"}), false,
         "hibimaker: --sunday-colours: 'FF0000' is not a colour pair; write text/background "
         "colour as RRGGBB/RRGGBB (hex, red first), e.g. 000000/FF00FF"},
        {Page({"--memo-colours", "0x0000/FFFFFF"}), true,
         "hibimaker: --memo-colours: '0x0000/FFFFFF' は色の組ではありません。文字色/背景色を "
         "RRGGBB/RRGGBB (16進数、赤が先) で指定してください (例 000000/FFFFFF)"},
        {{"--year", "1899", "--month", "1", "-o", "p.htm"},
         false,
         "hibimaker: --year: '1899' is out of range; the year must be 1900 to 2147483647"},
        {{"--year", "2025", "--month", "13", "-o", "p.htm"},
         true,
         "hibimaker: --month: '13' は範囲外です。月は 1 から 12 までです"},
        {Page({"--holidays", "--year"}), false, "hibimaker: --year: the value is missing"},
        {{"--year", "1947", "--month", "1", "-o", "p.htm", "--holidays"},
         false,
         "hibimaker: --holidays: holidays are known for the years 1948 to 2150, not for '1947'"},
        {{"--year", "2151", "--month", "1", "-o", "p.htm", "--holidays"},
         true,
         "hibimaker: --holidays: 祝日が分かるのは 1948 年から 2150 年までです ('2151' "
         "は範囲外です)"},
        {Page({"--holiday-colours", "000000/FFFFFF"}), false,
         "hibimaker: --holiday-colours: holidays are coloured only with --holidays"},
        {{"--list-holidays", "1947"},
         false,
         "hibimaker: --list-holidays: holidays are known for the years 1948 to 2150, not for "
         "'1947'"},
        {{"--list-holidays", "二千"},
         false,
         "hibimaker: --list-holidays: '\u2068二千\u2069' is not an integer."},
        {{"--year", "2025", "--month", "2", "-o", ""},
         false,
         "hibimaker: --output: the file name is empty"},
    });
}

// The designed messages read in Japanese exactly as the window shows them.
TEST(CommandLineMessages, JapaneseAsTheWindowWordsThem) {
    // A 400-character name makes the path too long. The expected echo keeps the first 240
    // characters, an ellipsis and the last 120, which here are all 'n' and so equal longName's
    // first 120.
    const std::string longName(400, 'n');
    const std::string tooLong = (std::filesystem::path(testing::TempDir()) / longName).string();
    // In the first case year, month and layout are all bad, but only the year is reported, so
    // checks stop at the first fault. The expected texts come from the window's own strings
    // through Format and RefusalMessage.
    ExpectRefusals({
        {{"--year", "20 25", "--month", "x", "--layout", "grid", "-o", "p.htm"},
         true,
         "hibimaker: --year: " + Format(SInvalidInteger, "20 25") + "."},
        {{"--year", "2025", "--month", "3x", "-o", "p.htm"},
         true,
         "hibimaker: --month: " + Format(SInvalidInteger, "3x") + "."},
        {{"--year", "2025", "--month", "3", "-o", "a\u202Eb.htm"},
         true,
         "hibimaker: --output: " + RefusalMessage(*RefuseFileName("a\u202Eb.htm")) +
             ": \u2068a\uFFFDb.htm\u2069"},
        {{"--year", "2025", "--month", "3", "-o", tooLong},
         true,
         "hibimaker: --output: " + RefusalMessage(*RefuseFileName(tooLong)) + ": " +
             tooLong.substr(0, 240) + "\u2026" + longName.substr(0, 120)},
    });
    // The folder /proc does not allow files to be created, so this is a failure while writing,
    // with status 1 rather than the status 2 given to a bad command line.
    cli::JapaneseTexts japanese;
    const cli::Outcome failed =
        Execute({"--year", "2025", "--month", "3", "-o", "/proc/hibimaker.htm"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.starts_with(
        "hibimaker: " + Format(SFCreateError, "/proc/hibimaker.htm") + ".\n"))
        << failed.err;
}

// Without JapaneseTexts, even the messages shared with the window come out in English.
TEST(CommandLineMessages, EnglishOtherwiseEvenForTheWindowsMessages) {
    ExpectRefusals({
        {{"--year", "abc", "--month", "3", "-o", "p.htm"},
         false,
         "hibimaker: --year: 'abc' is not an integer."},
        {{"--year", "2025", "--month", "3", "-o", "a\tb.htm"},
         false,
         "hibimaker: --output: a file name cannot hold control characters (line breaks, tabs, "
         "marks that turn the text around and the like): \u2068a\u2409b.htm\u2069"},
    });
    const cli::Outcome failed =
        Execute({"--year", "2025", "--month", "3", "-o", "/proc/hibimaker.htm"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.starts_with("hibimaker: cannot create file /proc/hibimaker.htm.\n"))
        << failed.err;
}

// The 100000-digit year is echoed as its first 40 characters, an ellipsis and its last 20, which
// all being '9' equal the first 20. The newline and the escape byte appear replaced by printable
// characters, with the echoed text wrapped in marks on each side.
TEST(CommandLineMessages, EchoedEntriesCutAndVisible) {
    const std::string digits(100000, '9');
    ExpectRefusals({
        {{"--year", digits, "--month", "1", "-o", "p.htm"},
         false,
         "hibimaker: --year: '" + digits.substr(0, 40) + "\u2026" + digits.substr(0, 20) +
             "' is not an integer."},
        {Page({"--layout", "list\n--memo"}), false,
         "hibimaker: --layout: unknown value '\u2068list\u240A--memo\u2069'; accepted: list, "
         "list-2, grid-sunday-left, grid-sunday-right"},
        {{"--\x1B[31m"}, false, "hibimaker: unknown option '\u2068--\u241B[31m\u2069'"},
    });
}

// The page options that are valid, for a page of November 2025.
cli::PageArguments November() {
    // Only the three required options are set; every other field keeps its default.
    cli::PageArguments a;
    a.year = "2025";
    a.month = "11";
    a.output = "unused.htm";
    return a;
}

// Expected colours are written in the command line's red-first RRGGBB form and passed through
// RedBlueExchange, so they compare equal to what CheckArguments stores.
model::ColourPair Pair(std::uint32_t fontRgb, std::uint32_t baseRgb) {
    return {RedBlueExchange(static_cast<TColor>(fontRgb)),
            RedBlueExchange(static_cast<TColor>(baseRgb))};
}

// A leading space, a hex prefix and a '+' sign are accepted, and 2147483647 is the largest year
// allowed.
TEST(CommandLinePage, YearAndMonthConvertAsInTheWindow) {
    cli::PageArguments a = November();
    a.year = " 0x7E9";  // 2025, as the window's boxes read it
    a.month = "+11";
    const html::PageDescription page = cli::CheckArguments(a).page;
    EXPECT_EQ(page.year, 2025);
    EXPECT_EQ(page.month, 11);
    EXPECT_EQ(page.yearText, " 0x7E9");  // the title shows the text as given
    a.year = "2147483647";
    EXPECT_EQ(cli::CheckArguments(a).page.year, 2147483647);
}

// November 2025: the 1st is a Saturday, the 2nd a Sunday; the 3rd (文化の日)
// and the 23rd (勤労感謝の日, a Sunday) are holidays, the 24th a substitute.
TEST(CommandLinePage, ClassesHolidaysAndDaysInTurn) {
    // A '#' prefix and lowercase hex are accepted. With --holidays but no --holiday-colours,
    // holidays take the Sunday pair.
    cli::PageArguments a = November();
    a.layout = "grid-sunday-right";
    a.labels = "kanji";
    a.encoding = "utf-8";
    a.memo = true;
    a.sundayColours = "#FFFFFF/cc0000";
    a.holidays = true;
    // Values from separate --day arguments combine. Day 24 repeats with the same colours inside
    // one value, which is accepted, while across arguments a different pair for the same day
    // replaces the earlier one.
    a.days = {"2=000080/FFFFF0,24=111111/222222", "24=333333/444444,24=333333/444444"};
    const html::PageDescription page = cli::CheckArguments(a).page;
    EXPECT_EQ(page.layout, html::Layout::GridSundayRight);
    EXPECT_EQ(page.labels, html::LabelStyle::Kanji);
    EXPECT_EQ(page.encoding, html::Encoding::Utf8);
    EXPECT_TRUE(page.memo);

    model::ClassColours classes = model::kStartClassColours;
    classes.sunday = classes.holiday = Pair(0xFFFFFF, 0xCC0000);  // holidays as Sundays are given
    EXPECT_EQ(page.classes, classes);
    // The expected days are built in the same order: class colours by weekday, then holidays, then
    // the --day values on top.
    model::DayColours days = model::ColoursByClass(model::WeekdayBeforeFirst(2025, 11), classes,
                                                   model::HolidayDays(2025, 11));
    days[2] = Pair(0x000080, 0xFFFFF0);
    days[24] = Pair(0x333333, 0x444444);  // the later value wins
    EXPECT_EQ(page.days, days);

    // The holiday pair covers the 3rd and the 23rd, even though the 23rd is a Sunday. The 30th, a
    // plain Sunday, keeps the Sunday pair, and an explicit --day value still beats the substitute
    // holiday on the 24th.
    a.holidayColours = "990000/FFCCCC";
    const html::PageDescription coloured = cli::CheckArguments(a).page;
    EXPECT_EQ(coloured.days[3], Pair(0x990000, 0xFFCCCC));
    EXPECT_EQ(coloured.days[23], Pair(0x990000, 0xFFCCCC));
    EXPECT_EQ(coloured.days[30], Pair(0xFFFFFF, 0xCC0000));  // a Sunday
    EXPECT_EQ(coloured.days[24], Pair(0x333333, 0x444444));
}

// Each case puts a valid "1=000000/FFFFFF" first, so the error comes from the second value. Range
// errors echo only the offending item, while duplicate and format errors echo the whole value.
// February 2026 is not a leap month, so it has 28 days.
TEST(CommandLinePage, DayValuesThatNameNoDayOrNoColours) {
    const std::string format =
        "' is not a day with its colours; write D=RRGGBB/RRGGBB (the day, then text/background "
        "colour in hex, red first), several joined by commas, e.g. "
        "3=0000FF/FF8000,16=000000/00CC66";
    struct Case {
        std::string month, value, message;
    };
    const Case cases[] = {
        {"2", "29=000000/FFFFFF", "'29=000000/FFFFFF': the month has days 1 to 28"},
        {"2", "1=000000/FFFFFF,0=000000/FFFFFF", "'0=000000/FFFFFF': the month has days 1 to 28"},
        {"4", "31=000000/FFFFFF", "'31=000000/FFFFFF': the month has days 1 to 30"},
        {"1", "3=000000/FFFFFF,3=FFFFFF/000000",
         "'3=000000/FFFFFF,3=FFFFFF/000000': day 3 is given twice with different colours"},
        {"1", "3", "'3" + format},
        {"1", "3=000000", "'3=000000" + format},
        {"1", "=000000/FFFFFF", "'=000000/FFFFFF" + format},
        {"1", "+3=000000/FFFFFF", "'+3=000000/FFFFFF" + format},
        {"1", "-3=000000/FFFFFF", "'-3=000000/FFFFFF" + format},
        {"1", "three=000000/FFFFFF", "'three=000000/FFFFFF" + format},
        {"1", "3=000000/FFFFFF,", "'3=000000/FFFFFF," + format},
        {"1", "3=000000/FFFFFF;4=000000/FFFFFF", "'3=000000/FFFFFF;4=000000/FFFFFF" + format},
        {"1", "3=00000G/FFFFFF", "'3=00000G/FFFFFF" + format},
        {"1", "3=-00000/FFFFFF", "'3=-00000/FFFFFF" + format},
    };
    for (const Case& c : cases) {
        cli::PageArguments a = November();
        a.year = "2026";
        a.month = c.month;
        a.days = {"1=000000/FFFFFF", c.value};
        try {
            cli::CheckArguments(a);
            ADD_FAILURE() << c.value << ": accepted";
        } catch (const cli::UsageError& e) {
            // The message starts with the option name, without the program prefix.
            EXPECT_EQ(std::string(e.what()), "--day: " + c.message);
        }
    }
    // In leap-year February the 29th is accepted.
    cli::PageArguments leap = November();
    leap.year = "2024";
    leap.month = "2";
    leap.days = {"29=0000FF/FF8000"};
    EXPECT_EQ(cli::CheckArguments(leap).page.days[29], Pair(0x0000FF, 0xFF8000));
}

// "-o -" sends the page to standard output, byte for byte what BuildPage gives, and no file named
// "-" is created in the current folder.
TEST(CommandLinePage, StandardOutputGetsThePageAndNoFile) {
    const std::string dash = std::filesystem::current_path() / "-";
    const cli::Outcome outcome = Execute({"--year", "2025", "--month", "10", "-o", "-"});
    cli::PageArguments a = November();
    a.month = "10";
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, html::BuildPage(cli::CheckArguments(a).page));
    EXPECT_FALSE(std::filesystem::exists(dash));
}

}  // namespace

// InitGoogleTest runs first and removes its own flags from argv before QCoreApplication sees it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Any page that a test writes by mistake lands in a scratch folder.
    std::string scratch = std::filesystem::temp_directory_path() / "hibimaker-cli-XXXXXX";
    // mkdtemp fills in the X's of the buffer in place. If it fails, or the change into the new
    // folder fails, main returns 1 before running any test.
    if (!mkdtemp(scratch.data()) || chdir(scratch.c_str()) != 0) return 1;
    // The translations need an application object; a core one opens nothing.
    QCoreApplication core(argc, argv);
    return RUN_ALL_TESTS();
}
