// Colour values as the window toolkit stores them: red in bits 0-7, green in
// bits 8-15, blue in bits 16-23. A value with bit 31 set names a system colour
// of the platform whose index is the low byte.
#pragma once

#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clAqua = 0xFFFF00;     // green and blue
inline constexpr TColor clFuchsia = 0xFF00FF;  // red and blue

constexpr bool IsSystemColour(TColor c) { return c < 0; }

// Looks up the current RGB value of the platform's system colour `index`.
using SystemColourLookup = TColor (*)(int index);

// A system colour is replaced by its current RGB value; plain values pass.
constexpr TColor PlainRgb(TColor c, SystemColourLookup lookup) {
    return IsSystemColour(c) ? lookup(c & 0xFF) : c;
}

// Swaps red and blue and clears bits 24-31: a stored value becomes the
// number whose hexadecimal digits read red first (RRGGBB), and back.
constexpr TColor RedBlueExchange(TColor c) {
    const auto v = static_cast<std::uint32_t>(c);
    return static_cast<TColor>((v & 0xFF00u) | ((v & 0xFF0000u) >> 16) | ((v & 0xFFu) << 16));
}
