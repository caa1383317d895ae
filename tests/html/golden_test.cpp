// Whole pages compared byte for byte with the stored pages listed in
// tests/golden/cases.tsv.
#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "html/page.h"
#include "tests/support/golden.h"

namespace {

// Splits at each CR LF. A trailing piece without CR LF is kept as a line, and a file that ends in
// CR LF gets no empty last line: "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Shows bytes outside 0x20 to 0x7E as \xNN, so that Shift-JIS bytes, a lone CR or a tab can be
// read in a failure message: 0x93 prints as \x93.
std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Four characters plus the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Names the first line where the two files differ.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const auto want = SplitCrLf(expected), got = SplitCrLf(actual);
    // Walks to the end of the longer file, so an extra or missing line at the end also counts as a
    // difference.
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<no line>";
        const std::string g = i < got.size() ? got[i] : "<no line>";
        if (w != g)
            return "first difference at line " + std::to_string(i + 1) + "\n  expected: [" +
                   Printable(w) + "]\n  actual:   [" + Printable(g) + "]";
    }
    // Reached when the split lines agree but the bytes do not, for example when only one file ends
    // in CR LF.
    return "same lines, different line ends";
}

class GoldenPage : public testing::TestWithParam<golden::Case> {};

TEST_P(GoldenPage, MatchesByteForByte) {
    const golden::Case& c = GetParam();
    ASSERT_FALSE(c.file.empty()) << "malformed row in " << golden::Dir() / "cases.tsv";
    const std::string expected = golden::ReadFile(golden::Dir() / c.file);
    // An empty read is taken as a missing page, so an empty stored page cannot pass.
    ASSERT_FALSE(expected.empty()) << "missing page " << c.file;
    const std::string actual = html::BuildPage(golden::DescriptionOf(c));
    if (actual != expected) FAIL() << c.file << ": " << FirstDifference(expected, actual);
}

// Shift-JIS bytes as UTF-8, through iconv.
std::string FromShiftJis(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(bytes.size() * 2, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    char* dest = out.data();
    const std::size_t result = iconv(cd, &in, &inLeft, &dest, &outLeft);
    iconv_close(cd);
    // A failed conversion gives a marker that can never equal a built page, so the check fails
    // instead of comparing partial text.
    if (result == static_cast<std::size_t>(-1)) return "<not Shift-JIS>";
    out.resize(out.size() - outLeft);
    return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Only the first occurrence is replaced; if it is absent, the marker makes the comparison
    // fail.
    return at == std::string::npos ? "<no " + from + ">" : text.replace(at, from.size(), to);
}

// The page in the other encoding is the same text, declared as it is saved.
TEST_P(GoldenPage, OtherEncodingIsTheSameTextWithItsOwnDeclaration) {
    // Both builds use the same description and differ only in encoding, so any other difference
    // fails the test.
    html::PageDescription page = golden::DescriptionOf(GetParam());
    page.encoding = html::Encoding::ShiftJis;
    const std::string shiftJis = html::BuildPage(page);
    page.encoding = html::Encoding::Utf8;
    const std::string utf8 = html::BuildPage(page);
    EXPECT_TRUE(Replaced(FromShiftJis(shiftJis), "charset=Shift_JIS\">", "charset=UTF-8\">") ==
                utf8);
}

INSTANTIATE_TEST_SUITE_P(Pages, GoldenPage, testing::ValuesIn(golden::LoadCases()),
                         [](const auto& info) { return golden::TestName(info.param, info.index); });

// Guards against a table that silently yields no cases (wrong folder).
TEST(GoldenTable, HasRows) { EXPECT_FALSE(golden::LoadCases().empty()) << golden::Dir(); }

}  // namespace
