// The saved file: Shift-JIS (code page 932) bytes, CR LF after every line.
#pragma once

#include <string>
#include <string_view>

#include "html/page.h"

namespace html {

// The bytes of the saved file. Raises EWriteError for a line that has no
// Shift-JIS form.
std::string EncodeDocument(const Lines& doc);

// Writes `bytes` as the file `path`, replacing an existing file only once the
// whole content is safely on disk. Links are followed as a plain open by this
// user would follow them, never where the kernel would refuse
// (fs.protected_symlinks), and only a regular file is written. An existing
// file keeps its owner, group, mode, ACL, extended attributes and hard links
// (where a rename cannot keep them it is written in place, its old content
// put back if the write fails; two such saves of one file take turns). Raises
// EFCreateError ("ﾌｧｲﾙ <path> を作成できません") or EWriteError ("ｽﾄﾘｰﾑへの書き込みｴﾗｰ"),
// whose SystemError() is the errno of the call that failed; on failure an
// existing file is left as it was and nothing new is left behind.
void SaveBytes(const std::string& path, std::string_view bytes);

}  // namespace html
