// Visible controls: a component that owns one Qt widget and forwards the
// toolkit's properties (bounds, caption, visibility, colours) to it.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>

#include "rtl/Classes.h"
#include "vcl/Graphics.h"

class TWinControl;

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

class TControl : public TComponent {
public:
    // A control whose widget is there from the start.
    TControl(TComponent* owner, QWidget* widget);
    // A control whose widget is made by `make` when first needed: when the
    // control is first to be seen, or when anything asks for Widget(). What
    // is set before then is kept and given to the widget as it is made, so a
    // window does not build the controls that its first step keeps covered.
    TControl(TComponent* owner, std::function<QWidget*()> make);
    ~TControl() override;

    // The control's widget, made first if it is not made yet.
    QWidget* Widget() const;
    bool Made() const { return made_; }
    // Called once the widget of a control made on first need is made and has
    // everything set before; the form puts it in its place among the others.
    std::function<void(TControl&)> OnMade;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    void SetBounds(int left, int top, int width, int height);
    int Left() const { return made_ ? widget_->x() : bounds_.x(); }
    int Top() const { return made_ ? widget_->y() : bounds_.y(); }
    // A control sized to its content is made to answer these.
    int Width() const { return AnswersFromBounds() ? bounds_.width() : Widget()->width(); }
    int Height() const { return AnswersFromBounds() ? bounds_.height() : Widget()->height(); }

    // The rectangle the control takes. One sized to its content and not
    // made yet answers with a rectangle it cannot outgrow, so that whether
    // a panel hides it is known without making it.
    virtual QRect Extent() const { return QRect(Left(), Top(), Width(), Height()); }
    // True for a control whose size follows its content, not its bounds.
    virtual bool SizedByContent() const { return false; }
    // True for a control with a window of its own (a TWinControl); such
    // controls lie above the labels of their parent.
    virtual bool HasOwnWindow() const { return false; }

    // The control's own visibility, whether or not its parent is shown.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // The control's own enabling, whether or not a cover lies over it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Set while an opaque panel lies over the whole control. A covered
    // control cannot be seen, so it is taken out of use altogether: hidden
    // from the window system and disabled, so that neither the mouse, the
    // keyboard nor an assistive technology can reach it. The pixels stay
    // those of the panel.
    bool Covered() const { return covered_; }
    void SetCovered(bool covered);

    // While held, changes of visibility, enabling and cover are only
    // recorded; releasing gives the widget the final state in one step. A
    // form holds its controls while it loads, so that no widget is polished
    // and shown only to be hidden again under a panel.
    void HoldState(bool hold);

    // Words for screen readers, and the tooltip shown to mouse users.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);
    void SetHint(const std::string& hint);
    std::string Hint() const { return hint_; }

    virtual std::string Caption() const { return {}; }
    virtual void SetCaption(const std::string&) {}

    // Background colour and text colour, kept as set (system colours too).
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    void SetFontHeight(int height);
    // The pixel height of the control's own font; 0 if it takes its parent's.
    int FontHeight() const { return fontHeight_; }

    TNotifyEvent OnClick;

    // Runs OnClick through the guard seam (vcl/Guard.h), which shows whatever
    // escapes it in the error box.
    virtual void Click();

    // Runs `use` on the control's widget: now if it is made, else as it is.
    void WithWidget(std::function<void(QWidget*)> use);

protected:
    // Called after the control's own visibility changed.
    virtual void VisibilityChanged() {}
    // Gives the widget `change` now if it is made, or as it is made.
    void Apply(std::function<void()> change);

private:
    // Gives the widget the visibility and enabling that the control's own
    // flags and its cover call for.
    void ApplyState();
    // True when a window is given a system colour that the system's palette
    // already has for `role` in `groups`, and the window has no colours of
    // its own: the role is then left to the system, so that the window goes
    // on following it and its controls inherit the system's palette as it is.
    bool LeftToSystem(QPalette::ColorRole role, TColor color,
                      std::initializer_list<QPalette::ColorGroup> groups) const;

    void Make();
    bool AnswersFromBounds() const { return !made_ && !SizedByContent(); }

    QPointer<QWidget> widget_;
    bool made_ = false;
    std::function<QWidget*()> make_;
    std::vector<std::function<void()>> pending_;
    QRect bounds_;
    TWinControl* parent_ = nullptr;
    bool visible_ = false;
    bool enabled_ = true;
    bool covered_ = false;
    bool stateHeld_ = false;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    int fontHeight_ = 0;
    std::string hint_;
};

// A control with a window of its own: it can hold controls and take focus.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    bool HasOwnWindow() const override { return true; }

    // Reachable with the Tab key, or only by a click.
    void SetTabStop(bool tabStop);

    // Gives this control the keyboard focus (at once, or when its window
    // next becomes active).
    void SetFocus();
};
