#include "vcl/Controls.h"

#include "vcl/Accessibility.h"
#include "vcl/Guard.h"

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {}

TControl::~TControl() {
    // A widget already destroyed with its Qt parent leaves the pointer null.
    delete widget_.data();
}

void TControl::SetParent(TWinControl* parent) {
    parent_ = parent;
    widget_->setParent(parent ? parent->Widget() : nullptr);
    if (!stateHeld_) widget_->setVisible(visible_ && !covered_);  // re-parenting hides a Qt widget
}

void TControl::SetVisible(bool visible) {
    const bool changed = visible != visible_;
    visible_ = visible;
    ApplyState();
    if (changed) VisibilityChanged();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ApplyState();
}

void TControl::SetCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    ApplyState();
}

void TControl::HoldState(bool hold) {
    stateHeld_ = hold;
    if (!hold) ApplyState();
}

void TControl::ApplyState() {
    if (stateHeld_) return;
    const bool shown = visible_ && !covered_;
    const bool usable = enabled_ && !covered_;
    if ((!shown && !widget_->isHidden()) || (!usable && widget_->isEnabled()))
        ParkFocusBefore(widget_);
    widget_->setEnabled(usable);
    widget_->setVisible(shown);
}

void TControl::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetHint(const std::string& hint) {
    widget_->setToolTip(QString::fromStdString(hint));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

bool TControl::LeftToSystem(QPalette::ColorRole role, TColor color,
                            std::initializer_list<QPalette::ColorGroup> groups) const {
    if (!IsSystemColour(color) || !widget_->isWindow() || widget_->testAttribute(Qt::WA_SetPalette))
        return false;
    const QColor wanted = ToQColor(color);
    const QPalette& system = widget_->palette();
    for (QPalette::ColorGroup group : groups)
        if (system.color(group, role) != wanted) return false;
    return true;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    const QPalette::ColorRole role = widget_->backgroundRole();
    if (LeftToSystem(role, color, {QPalette::Active, QPalette::Inactive, QPalette::Disabled}))
        return;
    QPalette palette = widget_->palette();
    palette.setColor(role, ToQColor(color));
    widget_->setPalette(palette);
}

void TControl::SetFontColor(TColor color) {
    fontColor_ = color;
    const QPalette::ColorRole role = widget_->foregroundRole();
    if (LeftToSystem(role, color, {QPalette::Active, QPalette::Inactive})) return;
    QPalette palette = widget_->palette();
    // Only for usable controls: disabled ones, and the children of this
    // one, keep the platform's disabled text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, ToQColor(color));
    widget_->setPalette(palette);
}

void TControl::SetFontHeight(int height) { widget_->setFont(DesignFont(height)); }

void TControl::Click() {
    if (OnClick) RunGuarded([this] { OnClick(this); });
}

bool TWinControl::TabStop() const { return Widget()->focusPolicy() & Qt::TabFocus; }

void TWinControl::SetTabStop(bool tabStop) {
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }
