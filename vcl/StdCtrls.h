// The standard controls: labels, buttons (with a stock glyph too), edits,
// panels, group boxes, radio buttons, check boxes and the multi-line text
// control.
#pragma once

#include <functional>
#include <string>

#include "vcl/Controls.h"

class QLabel;
class QPushButton;
class QLineEdit;
class QGroupBox;
class QRadioButton;
class QCheckBox;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    // Fits the label to its caption after every change.
    void SetAutoSize(bool autoSize);
    void SetAlignment(TAlignment alignment);
    // An opaque label paints its background colour; a transparent one shows
    // its parent's.
    void SetTransparent(bool transparent);
    // A fixed-size label whose caption would be cut at its right edge draws
    // it condensed, just enough to keep every character whole.
    void SetCondenseToFit(bool condense);

    bool SizedByContent() const override { return autoSize_; }
    QRect Extent() const override;

private:
    QWidget* MakeLabel();
    QLabel* label() const;
    void FitCaption();
    // A size the caption cannot outgrow in the label's font, found without
    // laying the text out.
    QSize CaptionBound() const;
    std::string caption_;
    bool autoSize_ = true;
    bool condense_ = false;
    bool fitPending_ = false;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

protected:
    QPushButton* button() const;

private:
    QWidget* MakeButton();
    std::string caption_;
};

enum class TBitBtnKind { bkCustom, bkClose };

// A button with a stock glyph; the close kind closes its form.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    void SetKind(TBitBtnKind kind);
    void Click() override;

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    std::string Text() const;
    void SetText(const std::string& text);
    std::string Caption() const override { return Text(); }
    void SetCaption(const std::string& caption) override { SetText(caption); }
    // Asks input methods for Latin digits; any text can still be typed.
    void SetDigitEntry(bool digits);

    // Runs whenever the text changes, by typing or otherwise.
    TNotifyEvent OnChange;

private:
    QLineEdit* edit() const;
};

// A flat container with an optional centred caption.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    // Runs when the panel is shown or hidden, which may cover or uncover the
    // controls under it; the form that holds the panel sets it.
    std::function<void()> OnShowHide;

protected:
    void VisibilityChanged() override;

private:
    QLabel* label() const;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

private:
    QGroupBox* box() const;
};

// Clicks when it becomes selected, by mouse or keyboard. The whole of its
// rectangle takes a click, not only its circle and caption.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    bool Checked() const;
    void SetChecked(bool checked);

private:
    QRadioButton* radio() const;
};

// A box that is ticked or not; clicks, by mouse or keyboard, toggle it.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    bool Checked() const;

private:
    QCheckBox* box() const;
};

// A multi-line text control; its lines are kept here, not in the widget.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    TStrings Lines;
};
