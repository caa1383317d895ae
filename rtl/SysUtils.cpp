/*
 * Converts between numbers and text. TryStrToInt skips leading blanks, then reads up to 32 bits of
 * hex as a bit pattern after a hex prefix, or otherwise a signed decimal within the int32 range;
 * StrToInt raises EConvertError where that gives nothing.
 */
#include "rtl/SysUtils.h"

#include <charconv>
#include <system_error>

std::string Format(std::string_view pattern, std::string_view argument) {
    std::string out(pattern);
    // Only the first %s is replaced; a pattern with none comes back unchanged.
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, argument);
    return out;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string IntToHex(std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // A do-while so that 0 still gives one digit; digits is only a minimum, so IntToHex(0x12345,
    // 4) gives 12345.
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
    return out;
}

namespace {

// Strips a hex prefix from the front of `text`; false when there is none.
bool TakeHexPrefix(std::string_view& text) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.substr(0, prefix.size()) == prefix) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

// The whole of `digits` as an unsigned number in `base`, or nothing when
// anything but digits is there (no sign, no prefix) or it exceeds `limit`.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base, std::uint64_t limit) {
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // A stop short of the end rejects trailing text, so "12 " and "1.5" give nothing.
    if (digits.empty() || error != std::errc() || stop != end || value > limit) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadHex(std::string_view digits) {
    const auto value = ReadDigits(digits, 16, 0xFFFFFFFFu);
    if (!value) return std::nullopt;
    // Read as a bit pattern: FFFFFFFF gives -1 and 80000000 gives the lowest int32.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> ReadDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The limit is one higher for a negative number, so -2147483648 reads and 2147483648 does not;
    // the magnitude is widened to 64 bits before it is negated.
    const auto value = ReadDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!value) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(*value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // A sign is taken only for decimal: "-0x10" reads 0, stops at x and gives nothing, and a
    // prefix with no digits gives nothing.
    if (TakeHexPrefix(text)) return ReadHex(text);
    return ReadDecimal(text);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text)) return *value;
    throw EConvertError(Format(SInvalidInteger, text));
}
