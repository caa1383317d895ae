#include "vcl/ErrorText.h"

#include <string_view>
#include <utility>

#include "rtl/SysUtils.h"
#include "vcl/Utf8.h"

namespace {

// Code points of an entry kept before and after the ellipsis: a typed number
// needs little to be recognised, a path more, for its folder and its name.
struct Kept {
    std::size_t head, tail;
};
constexpr Kept kTypedText{40, 20};
constexpr Kept kPath{240, 120};

// Bidirectional formatting characters: embeddings, overrides, isolates, marks.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

char32_t Visible(char32_t c) {
    if (c < 0x20) return 0x2400 + c;  // the control pictures: ␀, ␉, ␊ ...
    if (c == 0x7F) return 0x2421;     // ␡
    if ((c >= 0x80 && c <= 0x9F) || IsBidiControl(c)) return 0xFFFD;
    return c;
}

std::string SafeEntry(const std::string& entry, Kept kept) {
    std::u32string points;
    bool plain = true;
    for (std::size_t at = 0; at < entry.size();) {
        const char32_t c = NextCodePoint(entry, at);
        plain = plain && c >= 0x20 && c < 0x7F;
        points.push_back(Visible(c));
    }
    if (points.size() > kept.head + kept.tail + 1)
        points = points.substr(0, kept.head) + U'\u2026' + points.substr(points.size() - kept.tail);
    std::string shown;
    if (!plain) AppendUtf8(shown, 0x2068);
    for (char32_t c : points) AppendUtf8(shown, c);
    if (!plain) AppendUtf8(shown, 0x2069);
    return shown;
}

}  // namespace

std::string DisplayedMessage(const std::string& message) {
    // The messages that quote what the user typed or chose.
    const std::pair<std::string_view, Kept> quoting[] = {{SInvalidInteger, kTypedText},
                                                         {SFCreateError, kPath}};
    for (const auto& [pattern, kept] : quoting) {
        const std::size_t mark = pattern.find("%s");
        const std::string_view before = pattern.substr(0, mark), after = pattern.substr(mark + 2);
        if (message.size() >= before.size() + after.size() && message.starts_with(before) &&
            message.ends_with(after))
            return std::string(before) +
                   SafeEntry(message.substr(before.size(),
                                            message.size() - before.size() - after.size()),
                             kept) +
                   std::string(after);
    }
    return message;
}
