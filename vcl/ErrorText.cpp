/*
 * Turns a raw error message into display text by matching it against the templates that quote an
 * entry; the part where "%s" stands is passed through SafeEntry with that template's length limit.
 */
#include "vcl/ErrorText.h"

#include <string_view>
#include <utility>

#include "rtl/SafeText.h"
#include "rtl/SysUtils.h"

std::string DisplayedMessage(const std::string& message) {
    // The messages that quote what the user typed or chose.
    const std::pair<std::string_view, KeptLength> quoting[] = {{SInvalidInteger, kTypedEntry},
                                                               {SFCreateError, kPathEntry}};
    for (const auto& [pattern, kept] : quoting) {
        const std::size_t mark = pattern.find("%s");
        const std::string_view before = pattern.substr(0, mark), after = pattern.substr(mark + 2);
        // The text around "%s" must match exactly at both ends. For example, with 10 characters
        // before and 3 after, a 20-character message yields the 7 characters from offset 10 as the
        // entry.
        if (message.size() >= before.size() + after.size() && message.starts_with(before) &&
            message.ends_with(after))
            return std::string(before) +
                   SafeEntry(message.substr(before.size(),
                                            message.size() - before.size() - after.size()),
                             kept) +
                   std::string(after);
    }
    // A message that fits no template is shown unchanged.
    return message;
}
