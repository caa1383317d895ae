// Turns the kernel's fs.protected_symlinks on for the time of a test, as
// Debian has it, and puts back what it was. The setting is the whole
// system's: the tests that use it hold the CTest resource lock
// "protected_symlinks", so that no two of them overlap.
#pragma once

#include <fstream>
#include <string>

class LinkProtection {
public:
    LinkProtection() {
        std::ifstream(kSetting) >> previous_;
        if (previous_ != "1") std::ofstream(kSetting) << "1";
    }
    ~LinkProtection() {
        if (previous_ != "1" && !previous_.empty()) std::ofstream(kSetting) << previous_;
    }
    LinkProtection(const LinkProtection&) = delete;
    LinkProtection& operator=(const LinkProtection&) = delete;

    bool On() const {
        std::string now;
        std::ifstream(kSetting) >> now;
        return now == "1";
    }

private:
    static constexpr const char* kSetting = "/proc/sys/fs/protected_symlinks";
    std::string previous_;
};
