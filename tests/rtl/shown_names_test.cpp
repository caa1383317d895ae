// What the error box and the command line make of a user's entry before
// quoting it, and which file names neither of them saves under.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "rtl/FileName.h"
#include "rtl/SafeText.h"

namespace {

TEST(SafeEntry, ShortensAndShowsControls) {
    const std::string digits(100000, '7');
    struct Case {
        std::string entry;
        KeptLength kept;
        std::string shown;
    };
    const Case cases[] = {
        {"2025", kTypedEntry, "2025"},
        {digits, kTypedEntry, std::string(40, '7') + "\u2026" + std::string(20, '7')},
        {std::string(361, 'a'), kPathEntry, std::string(361, 'a')},
        {std::string(362, 'a'), kPathEntry,
         std::string(240, 'a') + "\u2026" + std::string(120, 'a')},
        // Anything but printable ASCII is isolated from the message around it.
        {"a\nb\tc\x7F", kTypedEntry, "\u2068a\u240Ab\u2409c\u2421\u2069"},
        {"\u202Eabc", kTypedEntry, "\u2068\uFFFDabc\u2069"},
        {"x\xC2\x85y", kTypedEntry, "\u2068x\uFFFDy\u2069"},
        {"caf\xE9.htm", kPathEntry, "\u2068caf\uFFFD.htm\u2069"},
        {"日記.htm", kPathEntry, "\u2068日記.htm\u2069"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeEntry(c.entry, c.kept), c.shown) << c.entry.substr(0, 20);
}

TEST(FileNameRefusal, ControlCharactersInTheName) {
    struct Case {
        std::string path;
        bool refused;
    };
    const Case cases[] = {
        {"page.htm", false},
        {"caf\xE9.htm", false},  // not UTF-8, but nothing that hides or turns text
        {"日記.htm", false},
        {"a\nb.htm", true},
        {"a\tb.htm", true},
        {"a\x7F.htm", true},
        {"a\xC2\x9B.htm", true},
        {"a\u202Eb.htm", true},
        {"a\u2066b.htm", true},
        {"a\u200Fb.htm", true},
        {"fol\nder/page.htm", false},  // an existing folder is not the program's to rename
    };
    for (const Case& c : cases) {
        const auto refusal = RefuseFileName(c.path);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.path;
        if (refusal) {
            EXPECT_EQ(refusal->fault, NameFault::ControlCharacter) << c.path;
        }
    }
}

TEST(FileNameRefusal, LengthsOfNameAndPath) {
    const std::filesystem::path dir = testing::TempDir();
    const std::size_t max = static_cast<std::size_t>(pathconf(dir.c_str(), _PC_NAME_MAX));
    EXPECT_EQ(RefuseFileName(dir / std::string(max, 'n')), std::nullopt);
    EXPECT_EQ(RefuseFileName(dir / std::string(max + 1, 'n')),
              (FileNameRefusal{NameFault::NameTooLong, max, max + 1}));

    std::string path;
    while (path.size() < PATH_MAX) path += "/folder";
    EXPECT_EQ(RefuseFileName(path + "/p.htm"), FileNameRefusal{NameFault::PathTooLong});
    EXPECT_EQ(RefuseFileName(path.substr(0, PATH_MAX - 1)), std::nullopt);
}

}  // namespace
