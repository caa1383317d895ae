// hibimaker's command line: --help and --version, and writing one month's
// page without the window, for scripts that make a page every month.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "html/page.h"

namespace cli {

// Exit statuses of the page mode.
inline constexpr int kStatusSaved = 0;
inline constexpr int kStatusSaveFailed = 1;
inline constexpr int kStatusUsage = 2;

// Japanese when the language the user reads messages in is: the first of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty starts
// with "ja". `getenv` is std::getenv outside tests.
bool JapaneseLocale(const std::function<const char*(const char*)>& getenv);

// The page options as typed; what is not given holds the default.
struct PageArguments {
    std::optional<std::string> year, month, output;
    std::string layout = "list";
    std::string labels = "none";
    bool memo = false;
    // FG/BG, each RRGGBB as the page writes it: red first. Without one, the
    // class keeps the colours its sample has when the window opens.
    std::optional<std::string> weekdayColours, saturdayColours, sundayColours, memoColours;
};

// A page checked and ready to be written.
struct PageChoice {
    html::PageDescription page;
    std::string output;
};

// A command line that cannot be carried out; the message names what is wrong
// and what is accepted. Status 2.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the arguments in the window's order: the year's and month's texts
// are converted (EConvertError with the window's message), then the month is
// checked, then layout, labels, colours and the output. Raises UsageError.
PageChoice CheckArguments(const PageArguments& arguments, bool japanese);

// Checks, builds and saves the page; messages are added to `err`, each line
// after the program's name. 0 when saved, 1 when the save failed (an
// existing file is left as it was), 2 for a command line that cannot be
// carried out.
int WritePage(const PageArguments& arguments, bool japanese, std::string& err);

// The whole command line: --help, --version and the page mode end the program
// with the returned status; nothing is returned when there are no arguments
// and the window should open.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace cli
