/*
 * Checks a path before a save: the last component is scanned code point by code point for control
 * and bidirectional control characters, then its byte length is compared with the folder's limit,
 * then the whole path with PATH_MAX; RefusalMessage turns the fault found into the dialog's
 * Japanese text.
 */
#include "rtl/FileName.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "rtl/Utf8.h"

namespace {

std::size_t NameMax(const std::filesystem::path& dir) {
    // A bare name asks about the current folder; pathconf gives -1 where there is no limit or it
    // fails, and NAME_MAX is used then.
    const long max = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(max > 0 ? max : NAME_MAX);
}

}  // namespace

std::optional<FileNameRefusal> RefuseFileName(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = NextCodePoint(name, at);
        if (IsControlCharacter(c) || IsBidiControl(c))
            return FileNameRefusal{NameFault::ControlCharacter};
    }
    if (const std::size_t max = NameMax(p.parent_path()); name.size() > max)
        return FileNameRefusal{NameFault::NameTooLong, max, name.size()};
    // The comparison is >= because PATH_MAX counts the terminating null.
    if (path.size() >= PATH_MAX) return FileNameRefusal{NameFault::PathTooLong};
    return std::nullopt;
}

std::string RefusalMessage(const FileNameRefusal& refusal) {
    switch (refusal.fault) {
        case NameFault::ControlCharacter:
            return "ファイル名に制御文字（改行、タブ、文字の向きを変える記号など）は使えません";
        case NameFault::NameTooLong:
            return "ファイル名が長すぎます（このフォルダーでは拡張子を含めて " +
                   std::to_string(refusal.maxNameBytes) + " バイトまでですが、" +
                   std::to_string(refusal.nameBytes) + " バイトあります）";
        case NameFault::PathTooLong: return "フォルダーを含めたパスが長すぎます";
    }
    return {};
}
