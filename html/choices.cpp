/*
 * Turns choices and window option codes into entries of the tables in choices.h. ChoiceOf scans a
 * table for the entry whose member equals the value, while the OfCode functions use a code as an
 * index, which holds because each table lists its choices in radio-button order.
 */
#include "html/choices.h"

#include <type_traits>

namespace html {

namespace {

// Returns the first matching entry, so a duplicate value would only ever find its earlier entry.
template <class Table, class Value, class Key>
const typename Table::value_type* Find(const Table& table, Value value, Key key) {
    for (const auto& entry : table)
        if (entry.*key == value) return &entry;
    return nullptr;
}

// The value of the table's entry at `code`, if there is one.
template <class Table, class Key>
auto AtCode(const Table& table, int code, Key key)
    -> std::optional<std::remove_cvref_t<decltype(table[0].*key)>> {
    // For kLayouts, code 2 gives GridSundayLeft, while codes -1 and 4 give nullopt.
    if (code < 0 || code >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<std::size_t>(code)].*key;
}

}  // namespace

const LayoutChoice* ChoiceOf(Layout layout) { return Find(kLayouts, layout, &LayoutChoice::layout); }

const LabelChoice* ChoiceOf(LabelStyle style) {
    return Find(kLabelStyles, style, &LabelChoice::style);
}

const EncodingChoice* ChoiceOf(Encoding encoding) {
    return Find(kEncodings, encoding, &EncodingChoice::encoding);
}

std::optional<Layout> LayoutOfCode(int code) {
    return AtCode(kLayouts, code, &LayoutChoice::layout);
}

std::optional<LabelStyle> LabelStyleOfCode(int code) {
    return AtCode(kLabelStyles, code, &LabelChoice::style);
}

std::optional<Encoding> EncodingOfCode(int code) {
    return AtCode(kEncodings, code, &EncodingChoice::encoding);
}

}  // namespace html
