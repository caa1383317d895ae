#include "html/line_template.h"

#include <cstring>

namespace html::detail {

namespace {

// Copies a value into a line: from none to a few dozen bytes, read from
// wherever the value is kept, so not a byte past its end. For pieces this
// short a call to the C library's memcpy costs more than the copy, so it is
// done in place: eight bytes at a time, the last eight (or four, or the last
// of up to three bytes) copied so that they end where the value ends,
// overlapping bytes already copied.
char* PutValue(char* out, std::string_view value) {
    const char* const from = value.data();
    const std::size_t size = value.size();
    const auto copy = [&](std::size_t at, std::size_t n) { std::memcpy(out + at, from + at, n); };
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) copy(at, 8);
        copy(size - 8, 8);
    } else if (size >= 4) {
        copy(0, 4);
        copy(size - 4, 4);
    } else if (size > 0) {
        copy(0, 1);
        copy(size / 2, 1);
        copy(size - 1, 1);
    }
    return out + size;
}

}  // namespace

void BlockSpec::AppendTo(Lines& doc, const Fields& fields, LayoutIndent layoutIndent) const {
    std::size_t size = textSize_;
    for (std::size_t i = 0; i < pieceCount_; ++i) size += Value(i, fields, layoutIndent).size();

    // The lines are written straight into the document, the text in whole
    // blocks: a block's bytes past its literal's end are written over by what
    // follows, or lie in the room asked for past the lines.
    char* const start = doc.Room(size + kCopyBlock);
    char* out = start;
    std::size_t from = 0;  // where in text_ the next literal starts
    for (std::size_t i = 0; i < pieceCount_; ++i) {
        const std::size_t to = pieces_[i].literalEnd;
        for (std::size_t at = from; at < to; at += kCopyBlock)
            std::memcpy(out + (at - from), text_.data() + at, kCopyBlock);
        out += to - from;
        from = to;
        out = PutValue(out, Value(i, fields, layoutIndent));
    }
    doc.LinesWritten(static_cast<std::size_t>(out - start));
}

void AppendLine(Lines& doc, const BlockSpec& line) { line.AppendTo(doc, Fields{}); }

void AppendBlock(Lines& doc, const BlockSpec& block, const Fields& fields,
                 LayoutIndent layoutIndent) {
    block.AppendTo(doc, fields, layoutIndent);
}

}  // namespace html::detail
