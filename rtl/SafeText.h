// A user's entry quoted in a message, made safe to display: a long entry is
// shortened in the middle, control characters show as visible symbols, and
// an entry that is not plain ASCII is isolated (U+2068 ... U+2069) so that no
// character in it can reorder the rest of the message. The error box and the
// command line quote entries so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code points of an entry kept before and after the ellipsis.
struct KeptLength {
    std::size_t head, tail;
};
// A typed number or word needs little to be recognised; a path more, for its
// folder and its name.
inline constexpr KeptLength kTypedEntry{40, 20};
inline constexpr KeptLength kPathEntry{240, 120};

// `entry` (UTF-8; a malformed sequence shows as U+FFFD) as it may be shown.
std::string SafeEntry(std::string_view entry, KeptLength kept);
