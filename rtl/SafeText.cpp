/*
 * Decodes the entry to code points, swaps controls for visible symbols, cuts the middle of a long
 * entry, and wraps non-ASCII text in isolate marks.
 */
#include "rtl/SafeText.h"

#include "rtl/Utf8.h"

namespace {

char32_t Visible(char32_t c) {
    if (c < 0x20) return 0x2400 + c;  // the control pictures: ␀, ␉, ␊ ...
    if (c == 0x7F) return 0x2421;     // ␡
    if (IsControlCharacter(c) || IsBidiControl(c)) return 0xFFFD;
    return c;
}

}  // namespace

std::string SafeEntry(std::string_view entry, KeptLength kept) {
    std::u32string points;
    bool plain = true;
    for (std::size_t at = 0; at < entry.size();) {
        const char32_t c = NextCodePoint(entry, at);
        plain = plain && c >= 0x20 && c < 0x7F;
        points.push_back(Visible(c));
    }
    // With kTypedEntry, 61 code points are kept whole and 62 become 40, an ellipsis and the last
    // 20; plain is judged on the uncut entry.
    if (points.size() > kept.head + kept.tail + 1)
        points = points.substr(0, kept.head) + U'\u2026' + points.substr(points.size() - kept.tail);
    std::string shown;
    if (!plain) AppendUtf8(shown, 0x2068);
    for (char32_t c : points) AppendUtf8(shown, c);
    if (!plain) AppendUtf8(shown, 0x2069);
    return shown;
}
