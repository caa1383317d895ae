// The text that the error box shows for a message: the message as designed,
// with the user's entry quoted in it made safe to display. A long entry is
// shortened in the middle, control characters show as visible symbols, and an
// entry that is not plain ASCII is isolated (U+2068 ... U+2069) so that no
// character in it can reorder the rest of the message.
#pragma once

#include <string>

std::string DisplayedMessage(const std::string& message);
