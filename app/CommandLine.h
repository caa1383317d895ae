// hibimaker's command line: --help and --version, writing one month's page
// without the window, for scripts that make a page every month, and listing a
// year's national holidays. Stands on Qt Core alone, for its translations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "html/page.h"

class QTranslator;

namespace cli {

// Exit statuses.
inline constexpr int kStatusDone = 0;        // the page written, or what was asked printed
inline constexpr int kStatusSaveFailed = 1;  // the page or the output could not be written
inline constexpr int kStatusUsage = 2;       // a command line that cannot be carried out

// Japanese when the language the user reads messages in is: the first of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty starts
// with "ja". `getenv` is std::getenv outside tests.
bool JapaneseLocale(const std::function<const char*(const char*)>& getenv);

// The command line's texts are in Japanese while one of these lives; they
// are written in English. Needs a QCoreApplication.
class JapaneseTexts {
public:
    JapaneseTexts();
    ~JapaneseTexts();
    JapaneseTexts(const JapaneseTexts&) = delete;
    JapaneseTexts& operator=(const JapaneseTexts&) = delete;

private:
    std::unique_ptr<QTranslator> translator_;
};

// The page options as typed, their bytes as given; what is not given is
// empty.
struct PageArguments {
    std::optional<std::string> year, month, output;
    std::optional<std::string> layout, labels, encoding;
    bool memo = false;
    bool holidays = false;
    // FG/BG, each RRGGBB as the page writes it: red first. Without one, the
    // class keeps the colours its sample has when the window opens; holidays
    // take the Sunday colours.
    std::optional<std::string> weekdayColours, saturdayColours, sundayColours, memoColours,
        holidayColours;
    // The values of --day in the order given: D=FG/BG, several joined by ",".
    std::vector<std::string> days;
};

enum class Destination { File, StandardOutput };

// A page checked and ready to be written.
struct PageChoice {
    html::PageDescription page;
    Destination destination = Destination::File;
    std::string path;  // for Destination::File
};

// A command line that cannot be carried out; the message (UTF-8, in the
// user's language) names what is wrong and what is accepted. Status 2.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the arguments in the window's order: the year's and month's texts
// are converted, then the month is checked, then the choices, the colours,
// the holidays, the days' colours and the output. Raises UsageError.
PageChoice CheckArguments(const PageArguments& arguments);

// What a run of the command line prints, and how it ends.
struct Outcome {
    int status = kStatusDone;
    std::string out;  // for standard output: help, version, holidays or a page
    std::string err;  // for standard error: each line after the program's name
};

// Checks, builds and saves the page; the page itself goes into `out` for
// "-o -". 0 when saved, 1 when the save failed (an existing file is left as
// it was), 2 for a command line that cannot be carried out.
Outcome WritePage(const PageArguments& arguments);

// Carries out the arguments after the program's name, saving the page if
// that is what they ask, and returns what is to be printed.
Outcome Execute(std::span<const std::string> arguments);

// The whole command line: --help, --version, --list-holidays and the page
// mode end the program with the returned status; nothing is returned when
// there are no arguments and the window should open.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace cli
