// Writes the pages that the browser test opens, and a manifest of what a
// browser should read from each: its title, each day's weekday label and the
// week grid's header row.
//   write_pages FOLDER
// Every layout with every label style, with and without the memo column, in
// each encoding: February 2026, whose day 1 is a Sunday.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "html/file.h"
#include "html/page.h"
#include "model/month.h"

namespace {

constexpr int kYear = 2026;
constexpr int kMonth = 2;

// What a browser should read from one page.
struct Expected {
    std::string file, charset, title;
    std::vector<std::string_view> dayLabels;  // day 1 first; "" where a day has none
    std::vector<std::string_view> header;     // the grid's header row; empty for none
};

bool IsGrid(html::Layout layout) {
    return layout == html::Layout::GridSundayLeft || layout == html::Layout::GridSundayRight;
}

// The label of each day of the month, as the list layouts write it beside the day.
std::vector<std::string_view> DayLabels(const html::PageDescription& page,
                                        const html::WeekdayNames& names) {
    const int before = model::WeekdayBeforeFirst(page.year, page.month);
    std::vector<std::string_view> labels;
    for (int d = 1; d <= model::DaysInMonth(page.year, page.month); ++d)
        labels.push_back(IsGrid(page.layout) ? "" : names[(before + d) % 7]);
    return labels;
}

// The header row of a week grid, left to right; none without labels.
std::vector<std::string_view> Header(const html::PageDescription& page,
                                     const html::WeekdayNames& names) {
    if (!IsGrid(page.layout) || page.labels == html::LabelStyle::None) return {};
    const int first = page.layout == html::Layout::GridSundayLeft ? 0 : 1;
    std::vector<std::string_view> header;
    for (int column = 0; column < 7; ++column) header.push_back(names[(first + column) % 7]);
    return header;
}

std::string FileName(const html::PageDescription& page) {
    return std::string(html::ChoiceOf(page.layout)->option) + "-" +
           std::string(html::ChoiceOf(page.labels)->option) + (page.memo ? "-memo-" : "-") +
           std::string(html::ChoiceOf(page.encoding)->option) + ".html";
}

Expected ExpectedOf(const html::PageDescription& page) {
    const html::WeekdayNames& names = html::ChoiceOf(page.labels)->names;
    return {.file = FileName(page),
            .charset = std::string(html::ChoiceOf(page.encoding)->charset),
            .title = page.yearText + "年" + page.monthText + "月",
            .dayLabels = DayLabels(page, names),
            .header = Header(page, names)};
}

std::vector<html::PageDescription> Pages() {
    std::vector<html::PageDescription> pages;
    for (const html::LayoutChoice& layout : html::kLayouts)
        for (const html::LabelChoice& labels : html::kLabelStyles)
            for (bool memo : {false, true})
                for (const html::EncodingChoice& encoding : html::kEncodings) {
                    html::PageDescription page{.yearText = std::to_string(kYear),
                                               .monthText = std::to_string(kMonth),
                                               .year = kYear,
                                               .month = kMonth,
                                               .layout = layout.layout,
                                               .labels = labels.style,
                                               .memo = memo,
                                               .encoding = encoding.encoding};
                    page.days = model::ColoursByClass(model::WeekdayBeforeFirst(kYear, kMonth),
                                                      page.classes);
                    pages.push_back(page);
                }
    return pages;
}

// A JSON string; the texts written here have no control characters.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string QuotedList(const std::vector<std::string_view>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + Quoted(texts[i]);
    return out + "]";
}

// One JSON object a line, in a JSON array.
void WriteManifest(const std::filesystem::path& path, const std::vector<Expected>& pages) {
    std::ofstream out(path, std::ios::binary);
    out << "[\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Expected& e = pages[i];
        out << "{\"file\": " << Quoted(e.file) << ", \"charset\": " << Quoted(e.charset)
            << ", \"title\": " << Quoted(e.title) << ", \"day_labels\": " << QuotedList(e.dayLabels)
            << ", \"header\": " << QuotedList(e.header) << "}"
            << (i + 1 < pages.size() ? ",\n" : "\n");
    }
    out << "]\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        std::vector<Expected> expected;
        for (const html::PageDescription& page : Pages()) {
            expected.push_back(ExpectedOf(page));
            html::SaveBytes((folder / expected.back().file).string(), html::BuildPage(page));
        }
        WriteManifest(folder / "manifest.json", expected);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
