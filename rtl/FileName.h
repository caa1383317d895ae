// The names a page is not saved under, whether the save dialog or the
// command line names the file: one with control characters (line breaks,
// tabs, C1 controls, and the bidirectional controls that turn text around),
// one too long for its folder's file system, and a path too long as a whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

enum class NameFault { ControlCharacter, NameTooLong, PathTooLong };

struct FileNameRefusal {
    NameFault fault;
    // For NameTooLong: the longest name the folder takes and the name's
    // length, in bytes with the extension.
    std::size_t maxNameBytes = 0, nameBytes = 0;
    bool operator==(const FileNameRefusal&) const = default;
};

// Why the file `path` (its bytes as they will be created) cannot be saved
// to; nothing when the name itself is fine.
std::optional<FileNameRefusal> RefuseFileName(const std::string& path);

// The reason as the save dialog shows it, in Japanese.
std::string RefusalMessage(const FileNameRefusal& refusal);
