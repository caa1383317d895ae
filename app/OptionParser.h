// Reading the command line's options from the arguments' bytes as given, and
// laying out their help. Options are written as in GNU and Qt programs:
// --name value, --name=value, -name value (a single dash works for every
// name), -x value and -xvalue for an option of one letter; "--" ends the
// options, and "-" is an argument like any other. Plain C++; the texts are
// the caller's.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Arity {
    Flag,        // takes no value; giving it again changes nothing
    Once,        // takes a value; given again, it must be the same value
    Repeatable,  // takes a value each time it is given
};

struct OptionSpec {
    std::string_view name;  // --name
    char letter = 0;        // -x, or 0 for none
    Arity arity = Arity::Flag;
    std::string_view valueName;  // what --help calls its value
};

// The options given, by their long names, and the other arguments.
struct ParsedOptions {
    // Each option's values in the order given; a flag has one empty value.
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    std::vector<std::string> positional;

    bool Has(std::string_view name) const { return values.find(name) != values.end(); }
    // The value of an option given once; nothing when it is not given.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> Values(std::string_view name) const;
};

enum class OptionFault {
    Unknown,          // no option of that name
    MissingValue,     // the last argument, and it takes a value
    UnexpectedValue,  // a flag given "=value"
    GivenTwice,       // once more with another value
};

// A command line that the options cannot be read from.
class OptionError : public std::runtime_error {
public:
    OptionError(OptionFault fault, std::string typed, std::string name = {},
                std::string firstValue = {}, std::string secondValue = {});

    OptionFault Fault() const { return fault_; }
    // The argument as typed, dashes and all (Unknown, UnexpectedValue).
    const std::string& Typed() const { return typed_; }
    // The option's long name (MissingValue, UnexpectedValue, GivenTwice).
    const std::string& Name() const { return name_; }
    // The two values of GivenTwice.
    const std::string& FirstValue() const { return first_; }
    const std::string& SecondValue() const { return second_; }

private:
    OptionFault fault_;
    std::string typed_, name_, first_, second_;
};

// Reads the arguments after the program's name. Raises OptionError.
ParsedOptions ParseOptions(std::span<const std::string> arguments,
                           std::span<const OptionSpec> options);

// The width --help is laid out in, in display columns.
inline constexpr std::size_t kHelpWidth = 80;

// Columns a UTF-8 text takes on a terminal: two for East Asian wide and
// fullwidth characters, none for combining marks and other zero-width
// characters, one for everything else.
std::size_t DisplayWidth(std::string_view text);

// `text` broken into lines of at most `width` columns, each indented by
// `indent` spaces that count within the width; each line ends in "\n", and a
// "\n" in the text starts a new line. Lines break at spaces, and between
// ideographs or kana where no closing mark or opening bracket would be parted
// from its neighbour.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent = 0);

struct HelpEntry {
    const OptionSpec& option;
    std::string description;
};

// The options' part of --help: "  -o, --output <file>" on the left, the
// description wrapped to the right of it, within kHelpWidth.
std::string OptionsHelp(std::span<const HelpEntry> entries);

}  // namespace cli
