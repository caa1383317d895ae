// The text that the error box shows for a message: the message as designed,
// with the user's entry quoted in it made safe to display (SafeEntry).
#pragma once

#include <string>

std::string DisplayedMessage(const std::string& message);
