/*
 * Implements controls whose widget may be made on demand. Until the widget exists, each setter
 * records its value and queues a change through Apply. Make runs that queue in order, then calls
 * OnMade, then ApplyState. ApplyState folds the visible, enabled, covered and held flags into the
 * widget's Qt state, moving focus away first when the widget is about to be hidden or disabled.
 */
#include "vcl/Controls.h"

#include "vcl/Accessibility.h"
#include "vcl/Guard.h"

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), widget_(widget), made_(true) {}

TControl::TControl(TComponent* owner, std::function<QWidget*()> make)
    : TComponent(owner), make_(std::move(make)) {}

QWidget* TControl::Widget() const {
    // Widget() is const but may create the widget, hence the cast.
    if (!made_) const_cast<TControl*>(this)->Make();
    return widget_;
}

void TControl::Make() {
    // made_ is set before the queued changes run, so an Apply or Widget() call inside them acts at
    // once instead of queueing again or recursing.
    made_ = true;
    widget_ = make_();
    make_ = nullptr;
    // The queue is moved out before it runs, so the loop never iterates the vector it could
    // otherwise touch.
    const std::vector<std::function<void()>> pending = std::move(pending_);
    pending_.clear();
    for (const auto& change : pending) change();
    if (OnMade) OnMade(*this);
    // ApplyState runs last, after the queued setters and OnMade, so the widget's visibility
    // follows the control's flags. made_ is already true, so this does not call Make again.
    ApplyState();
}

void TControl::Apply(std::function<void()> change) {
    if (made_) {
        change();
        return;
    }
    // A control made on first need is given half a dozen changes or more
    // before it is made: room for them at once, not grown one by one.
    if (pending_.empty()) pending_.reserve(8);
    pending_.push_back(std::move(change));
}

TControl::~TControl() {
    // A widget already destroyed with its Qt parent leaves the pointer null.
    delete widget_.data();
}

void TControl::SetParent(TWinControl* parent) {
    parent_ = parent;
    Apply([this, parent] {
        widget_->setParent(parent ? parent->Widget() : nullptr);
        // Re-parenting hides a Qt widget.
        if (!stateHeld_) widget_->setVisible(visible_ && !covered_);
    });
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
    if (!made_) {
        // A control made on first need is made when it is to be seen.
        if (visible_ && !covered_) Make();
        return;
    }
    const bool shown = visible_ && !covered_;
    const bool usable = enabled_ && !covered_;
    // Focus is moved only on the change itself. Example: a shown, enabled widget being covered has
    // both shown and usable false, so focus is moved off it before it is disabled and hidden.
    if ((!shown && !widget_->isHidden()) || (!usable && widget_->isEnabled()))
        ParkFocusBefore(widget_);
    widget_->setEnabled(usable);
    widget_->setVisible(shown);
}

void TControl::SetAccessibleName(const std::string& name) {
    Apply([this, name] { widget_->setAccessibleName(QString::fromStdString(name)); });
}

void TControl::SetAccessibleDescription(const std::string& description) {
    Apply([this, description] {
        widget_->setAccessibleDescription(QString::fromStdString(description));
    });
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    Apply([this, hint] { widget_->setToolTip(QString::fromStdString(hint)); });
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = QRect(left, top, width, height);
    Apply([this, left, top, width, height] { widget_->setGeometry(left, top, width, height); });
}

bool TControl::LeftToSystem(QPalette::ColorRole role, TColor color,
                            std::initializer_list<QPalette::ColorGroup> groups) const {
    // A palette the widget has set explicitly, or any child widget, always gets the colour written
    // in.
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
    Apply([this, color] {
        const QPalette::ColorRole role = widget_->backgroundRole();
        // The background must match in all three groups to be left alone.
        if (LeftToSystem(role, color, {QPalette::Active, QPalette::Inactive, QPalette::Disabled}))
            return;
        QPalette palette = widget_->palette();
        palette.setColor(role, ToQColor(color));
        widget_->setPalette(palette);
    });
}

void TControl::SetFontColor(TColor color) {
    fontColor_ = color;
    Apply([this, color] {
        const QPalette::ColorRole role = widget_->foregroundRole();
        // Only the active and inactive groups are compared, matching the groups written below.
        if (LeftToSystem(role, color, {QPalette::Active, QPalette::Inactive})) return;
        QPalette palette = widget_->palette();
        // Only for usable controls: disabled ones, and the children of this
        // one, keep the platform's disabled text colour.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, ToQColor(color));
        widget_->setPalette(palette);
    });
}

void TControl::SetFontHeight(int height) {
    fontHeight_ = height;
    Apply([this, height] { widget_->setFont(DesignFont(height)); });
}

void TControl::WithWidget(std::function<void(QWidget*)> use) {
    // The function is moved into the queued change, so it runs once, now or when the widget is
    // made.
    Apply([this, use = std::move(use)] { use(widget_); });
}

void TControl::Click() {
    if (OnClick) RunGuarded([this] { OnClick(this); });
}

void TWinControl::SetTabStop(bool tabStop) {
    Apply([this, tabStop] {
        // Widget() is safe here because Apply runs this only once the widget is made.
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

// Calling Widget() makes an unmade control's widget first.
void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }
