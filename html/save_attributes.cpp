// The attributes kept when a file is replaced by a new one. A rename puts a
// new file in the old one's place, and whatever the new file has decides who
// may read and change the page from then on: it must have the old file's
// owner, group, mode, ACL and other extended attributes, exactly, or the page
// must be written into the old file instead.
#include "html/save_attributes.h"

#include <sys/xattr.h>

#include <map>
#include <optional>

namespace html::detail {

namespace {

// A file's extended attributes by name: its ACL (system.posix_acl_access),
// the user's own (user.*), and whatever else the user may read.
using ExtendedAttributes = std::map<std::string, std::string>;

// Calls `read` (a flistxattr or fgetxattr) for the size, then into `into`
// with room for it, again if it grew meanwhile. False, with errno set, when
// a call fails.
template <class Read>
bool ReadSized(std::string& into, Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        into.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t got = read(into.data(), into.size());
        if (got >= 0) {
            into.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Every extended attribute of the open file; none on a file system without
// them; nothing when one cannot be read.
std::optional<ExtendedAttributes> ExtendedAttributesOf(int fd) {
    std::string names;
    if (!ReadSized(names, [fd](char* into, std::size_t size) {
            return flistxattr(fd, into, size);
        }))
        return errno == ENOTSUP ? std::optional(ExtendedAttributes()) : std::nullopt;
    ExtendedAttributes attributes;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value;
        if (!ReadSized(value, [&](char* into, std::size_t size) {
                return fgetxattr(fd, name.c_str(), into, size);
            }))
            return std::nullopt;
        attributes.emplace(name, std::move(value));
    }
    return attributes;
}

// Makes the extended attributes of the open file `fd` exactly `wanted`: each
// one set, and those that the file came with removed (the access ACL made
// from a folder's default ACL, which the old file may not have had). False
// when one cannot be set or removed.
bool SetExtendedAttributes(int fd, const ExtendedAttributes& wanted) {
    const std::optional<ExtendedAttributes> own = ExtendedAttributesOf(fd);
    if (!own) return false;
    for (const auto& [name, value] : *own)
        if (!wanted.contains(name) && fremovexattr(fd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : wanted) {
        const auto it = own->find(name);
        if ((it == own->end() || it->second != value) &&
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool KeepAttributes(int fd, const ExistingFile& old) {
    const mode_t mode = old.st.st_mode & 07777;
    const std::optional<ExtendedAttributes> attributes = ExtendedAttributesOf(old.fd.get());
    if (!attributes) return false;
    if (fchown(fd, old.st.st_uid, old.st.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st.st_gid) != 0)
        return false;
    // The mode after the ACL: setting an ACL sets the group bits from its
    // mask, and the old mode's group bits set the mask back to the old one.
    if (!SetExtendedAttributes(fd, *attributes) || fchmod(fd, mode) != 0) return false;
    struct stat st;
    return fstat(fd, &st) == 0 && st.st_uid == old.st.st_uid && st.st_gid == old.st.st_gid &&
           (st.st_mode & 07777) == mode && ExtendedAttributesOf(fd) == attributes;
}

}  // namespace html::detail
