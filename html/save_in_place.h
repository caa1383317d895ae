// Writing a page into the existing file itself, where a rename cannot keep
// what others rely on.
#pragma once

#include <string>
#include <string_view>

#include "html/save_common.h"

namespace html::detail {

// Writes the page into the existing file itself, which keeps its owner, group,
// mode and every hard link. The old content is read first and kept in memory
// and, where possible, in a backup file; if the new page cannot be written and
// flushed whole, the old content is written back. Other saves of the file
// wait meanwhile, so that two never write into it at once. `path` names the
// file for a kept backup.
void WriteInPlace(const std::string& path, const ExistingFile& file, std::string_view bytes,
                  const FileOps& ops);

}  // namespace html::detail
