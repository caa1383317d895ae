/*
 * Works out window positions for a form description in one pass, since each parent comes before
 * its children.
 */
#include "vcl/FormPlaces.h"

#include <unordered_map>

#include "rtl/SysUtils.h"

std::vector<PlacedControl> PlacesInWindow(const FormDesc& form) {
    std::vector<PlacedControl> placed;
    std::unordered_map<std::string, std::size_t> byName;  // index in `placed`
    for (const ControlDesc& c : form.controls) {
        int left = c.left, top = c.top;
        // The parent's entry already holds its offset in the form, so adding it once covers every
        // ancestor. For example, a panel at (10,20) holding a label at (5,5) places the label at
        // (15,25).
        if (!c.parent.empty()) {
            const auto parent = byName.find(c.parent);
            if (parent == byName.end())
                throw Exception("no control " + c.parent + " before " + c.name + ", its parent");
            left += placed[parent->second].left;
            top += placed[parent->second].top;
        }
        // An unnamed control is never recorded, so a child naming it as parent cannot be found and
        // raises.
        if (c.name.empty()) continue;
        placed.push_back({c.name, c.kind, c.parent, left, top, c.width, c.height});
        // A repeated name overwrites the entry, so later children resolve to the latest control.
        byName[c.name] = placed.size() - 1;
    }
    return placed;
}

std::string_view ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "Label";
        case ControlKind::Button: return "Button";
        case ControlKind::CloseButton: return "CloseButton";
        case ControlKind::Edit: return "Edit";
        case ControlKind::Panel: return "Panel";
        case ControlKind::GroupBox: return "GroupBox";
        case ControlKind::RadioButton: return "RadioButton";
        case ControlKind::CheckBox: return "CheckBox";
        case ControlKind::Memo: return "Memo";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}
