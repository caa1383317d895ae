#include "html/choices.h"

namespace html {

namespace {

template <class Table, class Value, class Key>
const typename Table::value_type* Find(const Table& table, Value value, Key key) {
    for (const auto& entry : table)
        if (entry.*key == value) return &entry;
    return nullptr;
}

}  // namespace

const LayoutChoice* ChoiceOf(Layout layout) { return Find(kLayouts, layout, &LayoutChoice::layout); }

const LabelChoice* ChoiceOf(LabelStyle style) {
    return Find(kLabelStyles, style, &LabelChoice::style);
}

std::optional<Layout> LayoutOfCode(int code) {
    if (code < 0 || code >= static_cast<int>(kLayouts.size())) return std::nullopt;
    return kLayouts[static_cast<std::size_t>(code)].layout;
}

std::optional<LabelStyle> LabelStyleOfCode(int code) {
    if (code < 0 || code >= static_cast<int>(kLabelStyles.size())) return std::nullopt;
    return kLabelStyles[static_cast<std::size_t>(code)].style;
}

}  // namespace html
