/*
 * Reads command-line arguments against a table of OptionSpec entries into ParsedOptions, and lays
 * out option help in display columns. Reader walks the arguments with one cursor, next_, which
 * both its loop and Take advance. An option's separate value is therefore consumed from the same
 * sequence and not read again as an argument. The width and wrapping helpers decode UTF-8 to code
 * points, give each one a column width, and break lines at spaces or by Japanese line-breaking
 * rules. OptionsHelp uses them to put each option's names on the left and its description from
 * column 30.
 */
#include "app/OptionParser.h"

#include <algorithm>
#include <utility>

#include "rtl/Utf8.h"

namespace cli {

OptionError::OptionError(OptionFault fault, std::string typed, std::string name,
                         std::string firstValue, std::string secondValue)
    : std::runtime_error(typed),
      fault_(fault),
      typed_(std::move(typed)),
      name_(std::move(name)),
      first_(std::move(firstValue)),
      second_(std::move(secondValue)) {}

// Returns the last value stored. A Once option repeated with the same value stores nothing more,
// so it holds only one.
std::optional<std::string> ParsedOptions::Value(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second.back();
}

std::vector<std::string> ParsedOptions::Values(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::vector<std::string>{} : found->second;
}

namespace {

// Returns the first spec whose long name equals `name`, or, for a one-character name, whose letter
// does. The name[0] != 0 test keeps an option with no letter from matching.
const OptionSpec* Named(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& option : options)
        if (name == option.name || (name.size() == 1 && name[0] == option.letter && name[0] != 0))
            return &option;
    return nullptr;
}

// Reads the options one argument at a time.
class Reader {
public:
    Reader(std::span<const std::string> arguments, std::span<const OptionSpec> options)
        : arguments_(arguments), options_(options) {}

    ParsedOptions Read() {
        // Options and other arguments may be mixed in any order. A lone "-" has size 1, so it
        // counts as an argument. After "--", everything is an argument, even text starting with a
        // dash.
        while (next_ < arguments_.size()) {
            const std::string& argument = arguments_[next_++];
            if (argument == "--") {
                while (next_ < arguments_.size()) parsed_.positional.push_back(arguments_[next_++]);
            } else if (argument.size() > 1 && argument[0] == '-') {
                ReadOption(argument);
            } else {
                parsed_.positional.push_back(argument);
            }
        }
        return std::move(parsed_);
    }

private:
    void ReadOption(const std::string& argument) {
        // One or two leading dashes are dropped, so "-output" and "--output" look up the same
        // name. For "--output=a.html" the name is "output" and the value is "a.html". A value
        // after "=" may be empty and is then taken as given, not from the next argument.
        const std::string_view body =
            std::string_view(argument).substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        if (const OptionSpec* option = Named(options_, name)) {
            std::optional<std::string> value;
            if (equals != std::string_view::npos) value.emplace(body.substr(equals + 1));
            return Take(*option, argument, std::move(value));
        }
        // -xVALUE: a one-letter option with its value joined on.
        if (!argument.starts_with("--"))
            if (const OptionSpec* option = Named(options_, body.substr(0, 1));
                option && option->arity != Arity::Flag)
                return Take(*option, argument, std::string(body.substr(1)));
        // Reached when neither the whole name nor a single-dash letter with joined text matches.
        // "-ofile" becomes -o with value "file" only if o takes a value; a flag's letter followed
        // by text is unknown.
        throw OptionError(OptionFault::Unknown, argument);
    }

    // A flag stores one empty value however often it is given. An option missing its value takes
    // the next argument whatever it looks like, so "--output --year" stores "--year" as the
    // output.
    void Take(const OptionSpec& option, const std::string& typed,
              std::optional<std::string> value) {
        const std::string name(option.name);
        if (option.arity == Arity::Flag) {
            if (value) throw OptionError(OptionFault::UnexpectedValue, typed, name);
            parsed_.values[name] = {""};
            return;
        }
        if (!value) {
            if (next_ == arguments_.size())
                throw OptionError(OptionFault::MissingValue, typed, name);
            value = arguments_[next_++];
        }
        std::vector<std::string>& values = parsed_.values[name];
        // Repeating a Once option with the same value changes nothing; with another value, both
        // values go into the error.
        if (option.arity == Arity::Once && !values.empty()) {
            if (values.front() != *value)
                throw OptionError(OptionFault::GivenTwice, typed, name, values.front(), *value);
            return;
        }
        values.push_back(std::move(*value));
    }

    std::span<const std::string> arguments_;
    std::span<const OptionSpec> options_;
    std::size_t next_ = 0;
    ParsedOptions parsed_;
};

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// East Asian Wide and Fullwidth characters; the halfwidth katakana are narrow.
bool IsWide(char32_t c) {
    constexpr std::pair<char32_t, char32_t> kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
        {0x30000, 0x3FFFD},
    };
    return std::any_of(std::begin(kWide), std::end(kWide),
                       [c](const auto& range) { return InRange(c, range.first, range.second); });
}

bool IsZeroWidth(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x200B, 0x200F) || InRange(c, 0x2060, 0x206F) ||
           InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0x3099, 0x309A) || c == 0xFEFF;
}

// Zero-width ranges are checked first. U+3042 lies in 0x3041 to 0x33FF and counts 2, U+0301 lies
// in 0x0300 to 0x036F and counts 0, and 'a' counts 1.
std::size_t Width(char32_t c) {
    if (IsZeroWidth(c)) return 0;
    return IsWide(c) ? 2 : 1;
}

// Marks that do not start a line, and brackets that do not end one.
constexpr std::u32string_view kClosing =
    U"、。，．・：；？！）」』】〕〉》ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ).,;:!?";
constexpr std::u32string_view kOpening = U"（「『【〔〈《(";

bool ClosesText(char32_t c) { return kClosing.find(c) != std::u32string_view::npos; }
bool OpensText(char32_t c) { return kOpening.find(c) != std::u32string_view::npos; }

// Whether a line may end before text[at]: at a space, or next to a wide
// character where the rules of Japanese text allow.
bool MayBreakBefore(std::u32string_view text, std::size_t at) {
    // Reads text[at - 1], so `at` must be at least 1, and WrapParagraph only asks with end >
    // start. No break is allowed between two narrow non-space characters, so Latin words stay
    // whole.
    const char32_t before = text[at - 1], here = text[at];
    if (here == U' ') return true;
    return (IsWide(before) || IsWide(here)) && !ClosesText(here) && !OpensText(before);
}

std::u32string Decoded(std::string_view text) {
    std::u32string points;
    // The loop ends only because NextCodePoint moves `at` forward past each code point.
    for (std::size_t at = 0; at < text.size();) points.push_back(NextCodePoint(text, at));
    return points;
}

void AppendLine(std::string& out, std::u32string_view line, std::size_t indent) {
    while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
    if (!line.empty()) out.append(indent, ' ');
    for (char32_t c : line) AppendUtf8(out, c);
    out += '\n';
}

void WrapParagraph(std::string& out, std::u32string_view text, std::size_t width,
                   std::size_t indent) {
    // When the indent fills the width, each line still gets room for one column. The do-while
    // below makes an empty paragraph yield one empty line.
    const std::size_t room = width > indent ? width - indent : 1;
    std::size_t start = 0;
    do {
        while (start < text.size() && text[start] == U' ') ++start;
        std::size_t used = 0, end = start, lastBreak = 0;
        for (; end < text.size(); ++end) {
            // The break point is recorded before the width test, so a space that is the first
            // character not to fit still becomes the break: with room 5, "abcde f" breaks before
            // the space.
            if (end > start && MayBreakBefore(text, end)) lastBreak = end;
            if (used + Width(text[end]) > room) break;
            used += Width(text[end]);
        }
        // Breaks at the last allowed point, or at the first overflowing character when there is
        // none, always taking at least one character so the loop moves on. With room 5 on "ab
        // cdefg", the break before the space at 2 gives "ab", then "cdefg" fits.
        if (end < text.size()) end = lastBreak > start ? lastBreak : std::max(end, start + 1);
        AppendLine(out, text.substr(start, end - start), indent);
        start = end;
    } while (start < text.size());
}

std::string NamesOf(const OptionSpec& option) {
    std::string names = "  ";
    if (option.letter) names += std::string{'-', option.letter, ',', ' '};
    names += "--";
    names += option.name;
    if (option.arity != Arity::Flag) {
        names += " <";
        names += option.valueName;
        names += ">";
    }
    return names;
}

// Where the descriptions start; longer names put theirs on the next line.
constexpr std::size_t kDescriptionColumn = 30;

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> arguments,
                           std::span<const OptionSpec> options) {
    return Reader(arguments, options).Read();
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (char32_t c : Decoded(text)) width += Width(c);
    return width;
}

std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent) {
    std::string out;
    const std::u32string points = Decoded(text);
    std::u32string_view rest = points;
    // Each "\n" ends a paragraph that is wrapped on its own. Text ending in "\n" therefore ends
    // with an empty line, and empty text gives "\n".
    for (std::size_t newline; (newline = rest.find(U'\n')) != std::u32string_view::npos;) {
        WrapParagraph(out, rest.substr(0, newline), width, indent);
        rest.remove_prefix(newline + 1);
    }
    WrapParagraph(out, rest, width, indent);
    return out;
}

std::string OptionsHelp(std::span<const HelpEntry> entries) {
    std::string out;
    for (const HelpEntry& entry : entries) {
        const std::string names = NamesOf(entry.option);
        std::string description = Wrapped(entry.description, kHelpWidth, kDescriptionColumn);
        // Each description line starts with 30 spaces. Names that leave at least two of them free
        // overwrite the start of the first line, so 21-character names keep a 9-space gap; longer
        // names take a line of their own.
        if (names.size() + 2 <= kDescriptionColumn)
            description.replace(0, names.size(), names);
        else
            out += names + "\n";
        out += description;
    }
    return out;
}

}  // namespace cli
