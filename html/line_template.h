// Page lines kept as data: each line is an indent and a text in which a
// placeholder in braces ({d}, {bg}, ...) stands for a value of the cell being
// written. The page's own text never contains braces, so no escaping is needed.
// A table of lines is compiled, when the program is compiled, into one text
// with the indents and line breaks in place, cut at its placeholders; an
// unknown placeholder does not compile. Writing the lines then copies that
// text and the values straight into the document.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "html/choices.h"
#include "rtl/colour.h"

namespace html::detail {

enum class Slot : std::uint8_t {
    kNone,    // no placeholder: the end of the line
    kDay,     // {d}: the day number
    kName,    // {name}: the weekday label
    kBg,      // {bg}: background colour text of the cell
    kFg,      // {fg}: font colour text of the cell
    kMemoBg,  // {mbg}: memo background colour text
    kMemoFg,  // {mfg}: memo font colour text
    kYear,    // {y}: the year as typed
    kMonth,   // {m}: the month as typed
    kCharset, // {charset}: the encoding's name as the page declares it
    kCount,
    kLayoutBlanks  // not a field: the blanks of an indent that the layout gives
};

// The values that the placeholders stand for while one block is written.
class Fields {
public:
    std::string_view& operator[](Slot slot) { return values_[static_cast<std::size_t>(slot)]; }
    std::string_view operator[](Slot slot) const {
        return values_[static_cast<std::size_t>(slot)];
    }

private:
    std::array<std::string_view, static_cast<std::size_t>(Slot::kCount)> values_{};
};

// An indent that depends on the layout; AppendBlock's layoutIndent supplies it.
inline constexpr int kLayoutIndent = -1;

// The blanks of such an indent, 0 to 16 of them, checked when the program is
// compiled.
struct LayoutIndent {
    consteval LayoutIndent(int count) : blanks("                ", static_cast<std::size_t>(count)) {
        if (count < 0 || count > 16) throw "a layout indent of more than 16 blanks";
    }
    std::string_view blanks;
};

// One line of a line table.
struct LineSpec {
    int indent;             // blanks before the text, or kLayoutIndent
    std::string_view text;  // with placeholders
};

// A line table compiled into one text, ready to be written.
class BlockSpec {
public:
    template <std::size_t N>
    consteval explicit BlockSpec(const LineSpec (&lines)[N]) : BlockSpec(std::span(lines)) {}
    consteval explicit BlockSpec(const LineSpec& line) : BlockSpec(std::span(&line, 1)) {}

    consteval explicit BlockSpec(std::span<const LineSpec> lines) {
        for (const LineSpec& line : lines) {
            if (line.indent == kLayoutIndent) EndLiteral(Slot::kLayoutBlanks);
            for (int i = 0; i < line.indent; ++i) Keep(" ");
            std::string_view text = line.text;
            // The document finds where its lines end from their line breaks.
            if (text.find_first_of("\r\n") != std::string_view::npos)
                throw "a line of a line table holds a line break";
            for (auto open = text.find('{'); open != std::string_view::npos;
                 open = text.find('{')) {
                Keep(text.substr(0, open));
                const auto close = text.find('}', open);
                EndLiteral(SlotNamed(text.substr(open + 1, close - open - 1)));
                text.remove_prefix(close + 1);
            }
            Keep(text);
            Keep(Lines::kLineBreak);
        }
        EndLiteral(Slot::kNone);
    }

    // Appends the lines with their placeholders filled; a line whose indent
    // is kLayoutIndent gets `layoutIndent`.
    void AppendTo(Lines& doc, const Fields& fields, LayoutIndent layoutIndent = 0) const;

private:
    // The text is copied in blocks of this many bytes, the last block of a
    // literal running past its end: text_ has that much room after its last
    // byte, and the lines are written into that much room more than they take.
    static constexpr std::size_t kCopyBlock = 16;
    static constexpr std::size_t kMaxText = 512;
    static_assert(kMaxText <= UINT16_MAX, "a piece's literal end is two bytes");
    static constexpr std::size_t kMaxPieces = 32;

    struct Piece {
        std::uint16_t literalEnd = 0;  // the literal written first ends here in text_
        Slot slot = Slot::kNone;       // then this value
    };

    // The value that piece i's placeholder stands for.
    std::string_view Value(std::size_t i, const Fields& fields, LayoutIndent layoutIndent) const {
        const Slot slot = pieces_[i].slot;
        return slot == Slot::kLayoutBlanks ? layoutIndent.blanks : fields[slot];
    }

    consteval void Keep(std::string_view literal) {
        if (textSize_ + literal.size() > kMaxText) throw "a line table is too long";
        for (char c : literal) text_[textSize_++] = c;
    }

    consteval void EndLiteral(Slot slot) {
        if (pieceCount_ == kMaxPieces) throw "a line table has too many placeholders";
        pieces_[pieceCount_++] = {static_cast<std::uint16_t>(textSize_), slot};
    }

    static consteval Slot SlotNamed(std::string_view name) {
        if (name == "d") return Slot::kDay;
        if (name == "name") return Slot::kName;
        if (name == "bg") return Slot::kBg;
        if (name == "fg") return Slot::kFg;
        if (name == "mbg") return Slot::kMemoBg;
        if (name == "mfg") return Slot::kMemoFg;
        if (name == "y") return Slot::kYear;
        if (name == "m") return Slot::kMonth;
        if (name == "charset") return Slot::kCharset;
        throw "unknown placeholder in a line table";
    }

    // The lines one after another, indents and line breaks included.
    std::size_t textSize_ = 0;
    std::array<char, kMaxText + kCopyBlock> text_{};
    std::size_t pieceCount_ = 0;
    std::array<Piece, kMaxPieces> pieces_{};
};

// Appends one line without placeholders.
void AppendLine(Lines& doc, const BlockSpec& line);

// Appends every line of `block` in order.
void AppendBlock(Lines& doc, const BlockSpec& block, const Fields& fields,
                 LayoutIndent layoutIndent = 0);

// The decimal text of a day number 1 to 31, kept in a caller's buffer.
class DayText {
public:
    explicit DayText(int day) {
        const auto result = std::to_chars(digits_, digits_ + sizeof digits_, day);
        length_ = static_cast<std::size_t>(result.ptr - digits_);
    }
    std::string_view view() const { return {digits_, length_}; }

private:
    char digits_[12];
    std::size_t length_;
};

// The six upper-case hex digits RRGGBB of a colour whose red is in its top
// byte (exchanged), kept in a caller's buffer; bits past the six digits are
// not written.
class ColourDigits {
public:
    explicit ColourDigits(TColor exchanged) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        auto value = static_cast<std::uint32_t>(exchanged);
        for (std::size_t i = sizeof digits_; i-- > 0; value >>= 4) digits_[i] = kHex[value & 0xF];
    }
    std::string_view view() const { return {digits_, sizeof digits_}; }

private:
    char digits_[6];
};

}  // namespace html::detail
