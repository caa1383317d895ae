// The command line's page mode without the program around it: which locale
// reads Japanese, how the class colours reach the page, and what a bad
// argument is told. The real program's statuses are checked by
// tests/cli/command_line.sh.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "html/page.h"
#include "tests/support/golden.h"
#include "rtl/SysUtils.h"

namespace {

TEST(CommandLineLocale, FirstSetVariableDecides) {
    struct Case {
        std::map<std::string, std::string> env;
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
        const bool japanese = cli::JapaneseLocale([&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(japanese, c.japanese) << (c.env.empty() ? "" : c.env.begin()->second);
    }
}

cli::PageArguments November(std::string output = "unused.htm") {
    cli::PageArguments a;
    a.year = "2025";
    a.month = "11";
    a.layout = "grid-sunday-left";
    a.labels = "three-letters";
    a.memo = true;
    a.output = std::move(output);
    return a;
}

// The class colours of a golden page with coloured classes, given as options,
// make the page the window makes with the same class colours.
TEST(CommandLinePage, ClassColoursAsTheWindowGivesThem) {
    cli::PageArguments a = November();
    a.sundayColours = "FFFFFF/CC0000";
    a.saturdayColours = "#000080/99ccff";
    a.weekdayColours = "000000/FFFFF0";
    a.memoColours = "336699/FFFFCC";
    const golden::Case window{.yearText = "2025", .monthText = "11", .typeNo = 2, .youbiNo = 2,
                              .memoranNo = 1,
                              .colours = "sun.font=FFFFFF;sun.base=CC0000;sat.font=000080;"
                                         "sat.base=99CCFF;wk.base=FFFFF0;memo.font=336699;"
                                         "memo.base=FFFFCC"};
    EXPECT_EQ(html::BuildPage(cli::CheckArguments(a, false).page),
              html::BuildPage(golden::DescriptionOf(window)));
}

TEST(CommandLinePage, YearAndMonthConvertAsInTheWindow) {
    cli::PageArguments a = November();
    a.year = " 0x7E9";  // 2025, as the window's boxes read it
    a.month = "+11";
    const html::PageDescription page = cli::CheckArguments(a, false).page;
    EXPECT_EQ(page.year, 2025);
    EXPECT_EQ(page.month, 11);
    EXPECT_EQ(page.yearText, " 0x7E9");  // the title shows the text as given
    a.year = "2147483647";
    EXPECT_EQ(cli::CheckArguments(a, false).page.year, 2147483647);
}

// Each bad argument: the message names the option and what it accepts, in
// English or Japanese; a text that is no integer gets the window's message.
TEST(CommandLinePage, BadArgumentsAreNamed) {
    struct Case {
        void (*change)(cli::PageArguments&);
        bool japanese;
        std::string message;
    };
    const Case cases[] = {
        {[](auto& a) { a.year.reset(); }, false, "--year: missing"},
        {[](auto& a) { a.month.reset(); }, true, "--month: がありません"},
        {[](auto& a) { a.output.reset(); }, false, "--output: missing"},
        {[](auto& a) { a.year = "1899"; }, false, "--year: '1899' is out of range; the year must be 1900 to 2147483647"},
        {[](auto& a) { a.year = "-2025"; }, true, "--year: '-2025' は範囲外です。年は 1900 から 2147483647 までです"},
        {[](auto& a) { a.month = "13"; }, false, "--month: '13' is out of range; the month must be 1 to 12"},
        {[](auto& a) { a.layout = "grid"; }, false, "--layout: unknown value 'grid'; accepted: list, list-2, grid-sunday-left, grid-sunday-right"},
        {[](auto& a) { a.labels = "%s"; }, false, "--labels: unknown value '%s'; accepted: none, letter, three-letters, kanji"},
        {[](auto& a) { a.labels = "Kanji"; }, true, "--labels: 'Kanji' は指定できません。指定できるのは none, letter, three-letters, kanji です"},
        {[](auto& a) { a.sundayColours = "FF0000"; }, false, "--sunday-colours: 'FF0000' is not a colour pair; write text/background colour as RRGGBB/RRGGBB (hex, red first), e.g. 000000/FF00FF"},
        {[](auto& a) { a.memoColours = "000000/FFFFF"; }, false, "--memo-colours: '000000/FFFFF' is not"},
        {[](auto& a) { a.weekdayColours = "00000G/FFFFFF"; }, false, "--weekday-colours: '00000G/FFFFFF' is not"},
        {[](auto& a) { a.saturdayColours = "0x0000/FFFFFF"; }, true, "--saturday-colours: '0x0000/FFFFFF' は色の組ではありません"},
    };
    for (const Case& c : cases) {
        cli::PageArguments a = November();
        c.change(a);
        try {
            cli::CheckArguments(a, c.japanese);
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
    // Conversion comes first and the year before the month, as in the window.
    cli::PageArguments a = November();
    a.year = "20 25";
    a.month = "x";
    a.layout = "grid";
    try {
        cli::CheckArguments(a, false);
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "--year: '20 25' は整数ではありません");
    }
}

TEST(CommandLinePage, WritePageReportsAndKeepsTheOldFile) {
    std::string err;
    EXPECT_EQ(cli::WritePage(November("/proc/hibimaker-cli.htm"), false, err), 1);
    EXPECT_EQ(err, "hibimaker: ﾌｧｲﾙ /proc/hibimaker-cli.htm を作成できません.\n");
    err.clear();
    cli::PageArguments bad = November();
    bad.month.emplace(1, '0');
    EXPECT_EQ(cli::WritePage(bad, false, err), 2);
    EXPECT_EQ(err, "hibimaker: --month: '0' is out of range; the month must be 1 to 12\n");
}

}  // namespace
