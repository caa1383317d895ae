// Finding where a save writes: the chosen path followed as this user's own
// open of it would be.
#pragma once

#include <optional>
#include <string>

#include "html/save_common.h"

namespace html::detail {

// Where the page goes, and the file it replaces, if there is one.
struct Target {
    Place place;
    std::optional<ExistingFile> file;
};

// Finds where a plain open of `path` by this user would write. The kernel
// follows the links to the last folder; a link that is the last name is
// followed here, by the kernel's rule for this user, from the very folder and
// link looked at, so that nothing can be swapped between a check and its use.
// A link that leads nowhere is followed to the file it would create.
Target FindTarget(const std::string& path);

}  // namespace html::detail
