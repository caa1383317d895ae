// The saved file: Shift-JIS (code page 932) bytes, CR LF after every line.
#pragma once

#include <string>
#include <string_view>

#include "html/choices.h"

namespace html {

// The bytes of the saved file in `encoding`, every line followed by CR LF, no
// byte-order mark. A page is declared in the encoding it is saved in: a
// declaration of another encoding (EncodingDeclaration) on the line after the
// first "<head>" line is written as this one's. Raises EWriteError for a line
// that is not UTF-8 or, in Shift-JIS, has no Shift-JIS form.
std::string EncodeDocument(const Lines& doc, Encoding encoding = Encoding::ShiftJis);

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
