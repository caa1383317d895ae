// The saved bytes: code page 932, CR LF after every line, no byte-order mark.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "html/file.h"
#include "html/page.h"
#include "model/month.h"
#include "rtl/SysUtils.h"

namespace {

TEST(EncodeDocument, KanjiAndIdeographicSpaceAsShiftJis) {
    const html::Lines doc = {"<html>", "日月火水木金土", "\u3000<!-- 9日記入欄 -->", " ",
                             "<title> 2025年10月 </title>"};
    EXPECT_EQ(html::EncodeDocument(doc),
              "<html>\r\n"
              "\x93\xFA\x8C\x8E\x89\xCE\x90\x85\x96\xD8\x8B\xE0\x93\x79\r\n"
              "\x81\x40<!-- 9\x93\xFA\x8B\x4C\x93\xFC\x97\x93 -->\r\n"
              " \r\n"
              "<title> 2025\x94\x4E"
              "10\x8C\x8E </title>\r\n");
}

// Number of characters of three UTF-8 bytes (all of them two bytes in
// code page 932); the page has no other non-ASCII characters.
std::size_t ThreeByteChars(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xF0) == 0xE0;
    return n;
}

TEST(EncodeDocument, EveryLineEndsInCrLfAndKeepsItsBytes) {
    html::PageDescription page{.yearText = "2025", .monthText = "3", .year = 2025, .month = 3,
                               .layout = html::Layout::GridSundayLeft,
                               .labels = html::LabelStyle::Kanji, .memo = true};
    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(2025, 3), page.classes);
    html::Lines doc{html::kFirstLine};
    html::WriteHead(doc, page);
    html::WriteBodyAndTail(doc, page);
    const std::string bytes = html::EncodeDocument(doc);

    std::size_t expectedSize = 0, at = 0;
    for (std::string_view line : doc) {
        const std::size_t size = line.size() - ThreeByteChars(line);
        expectedSize += size + 2;
        ASSERT_EQ(bytes.substr(at + size, 2), "\r\n") << line;
        if (ThreeByteChars(line) == 0) {
            EXPECT_EQ(bytes.substr(at, size), line);
        }
        at += size + 2;
    }
    EXPECT_EQ(bytes.size(), expectedSize);
    EXPECT_EQ(bytes.rfind("<html>\r\n<head>\r\n<meta", 0), 0u);  // no byte-order mark
    EXPECT_TRUE(bytes.ends_with("</html>\r\n"));
    EXPECT_EQ(bytes, html::BuildPage(page));
}

// Lines that hold no declaration keep their text; a declaration of the other
// encoding after "<head>" is written as the one the bytes are in.
TEST(EncodeDocument, DeclaresTheEncodingTheBytesAreIn) {
    const std::string shiftJis = html::EncodingDeclaration(html::Encoding::ShiftJis);
    const std::string utf8 = html::EncodingDeclaration(html::Encoding::Utf8);
    EXPECT_EQ(shiftJis, R"(<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">)");
    EXPECT_EQ(utf8, R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)");
    const html::Lines plain = {"<html>", "日", "</html>"};
    EXPECT_EQ(html::EncodeDocument(plain, html::Encoding::Utf8), "<html>\r\n日\r\n</html>\r\n");
    const html::Lines declared = {"<html>", "<head>", shiftJis, "x" + shiftJis, "</html>"};
    EXPECT_EQ(html::EncodeDocument(declared, html::Encoding::Utf8),
              "<html>\r\n<head>\r\n" + utf8 + "\r\nx" + shiftJis + "\r\n</html>\r\n");
    const html::Lines declaredUtf8 = {"<head>", utf8};
    EXPECT_EQ(html::EncodeDocument(declaredUtf8, html::Encoding::ShiftJis),
              "<head>\r\n" + shiftJis + "\r\n");
    // Only the head's declaration counts: the same line elsewhere is text.
    const html::Lines quoted = {"<html>", "<body>", utf8, "<head>"};
    EXPECT_EQ(html::EncodeDocument(quoted, html::Encoding::ShiftJis),
              "<html>\r\n<body>\r\n" + utf8 + "\r\n<head>\r\n");
}

TEST(EncodeDocument, Utf8RefusesWhatIsNotUtf8) {
    for (const char* line : {"\xff", "\xe6\x97", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
        EXPECT_THROW(html::EncodeDocument(html::Lines{line}, html::Encoding::Utf8), EWriteError)
            << line;
    EXPECT_EQ(html::EncodeDocument(html::Lines{"\U0001F600"}, html::Encoding::Utf8),
              "\U0001F600\r\n");
}

// Code page 932 bytes of `utf8`, converted whole by iconv.
std::string Cp932Of(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    char* dest = out.data();
    std::size_t inLeft = utf8.size(), destLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &dest, &destLeft);
    iconv_close(cd);
    if (result != 0) return "<not convertible>";
    out.resize(out.size() - destLeft);
    return out;
}

// Runs of Japanese text of every length from one character to far more than
// a page's, each met twice, some of them with ASCII between them on the same
// line: each run comes out as iconv converts it, whether converted afresh,
// found among the runs converted before, or too long to be kept.
TEST(EncodeDocument, RunsOfEveryLengthConvertAsIconvDoes) {
    const std::string kana = "あいうえおかきくけこさしすせそたちつてとなにぬねの";
    html::Lines doc;
    std::string text;
    for (int round = 0; round < 2; ++round)
        for (std::size_t chars = 1; chars <= 25; ++chars) {
            const std::string run = kana.substr(0, 3 * chars);
            for (const std::string& line :
                 {run, "<td>" + run + "</td>" + run, std::string(chars, 'x') + run}) {
                doc.Add(line);
                text += line + "\r\n";
            }
        }
    EXPECT_EQ(html::EncodeDocument(doc), Cp932Of(text));
}

class Unencodable : public testing::TestWithParam<const char*> {};

TEST_P(Unencodable, RaisesWriteError) {
    const html::Lines doc = {"<html>", GetParam(), "</html>"};
    try {
        html::EncodeDocument(doc);
        FAIL() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), SWriteError);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Unencodable,
                         testing::Values("caf\u00e9",          // no such character in 932
                                         "\U0001F600",         // outside the basic plane
                                         "\xff",               // not UTF-8
                                         "\xe6\x97",           // cut-off character at the end
                                         "\xe6\x97<!-- -->"),  // cut off before ASCII
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
