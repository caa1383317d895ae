// What a replacement takes over from the file it replaces: owner, group, mode
// and extended attributes.
#pragma once

#include "html/save_common.h"

namespace html::detail {

// Gives the new file the owner, group, permission bits and extended
// attributes (ACL entries among them) of the file that it replaces. False when
// one of them cannot be kept, as for a colleague's file, a group the user is
// not in, or an attribute that only the system may set: a rename would then
// take the file over, or show it to others who could not read it.
bool KeepAttributes(int fd, const ExistingFile& old);

}  // namespace html::detail
