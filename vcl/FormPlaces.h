// Where the controls of a window description lie in the window itself. A
// description gives each control's left and top in its parent; these add the
// offsets of every parent up to the form. Reads the description only: needs
// no display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/Forms.h"

struct PlacedControl {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string parent;  // empty: the form
    // In the form's client area. A control sized to its caption keeps the
    // width and height of its description, which may be 0.
    int left = 0, top = 0, width = 0, height = 0;
};

// The named controls of `form`, in the order of the description; one without
// a name is left out, since nothing can refer to it. Raises Exception for a
// parent that the description does not name before its child.
std::vector<PlacedControl> PlacesInWindow(const FormDesc& form);

// The kind as it is spelt in the code: "Label", "RadioButton" ...
std::string_view ControlKindName(ControlKind kind);
