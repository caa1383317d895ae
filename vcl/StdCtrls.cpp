#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRadioButton>
#include <QFontMetricsF>
#include <QStringList>
#include <QVBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <limits>

#include "vcl/GroupBoxStyle.h"
#include "vcl/PressGuard.h"
#include "vcl/close_glyph.xpm"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

Qt::Alignment ToQt(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignTop;
        case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignTop;
        case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A radio button that answers a click anywhere in its rectangle.
class WholeRadioButton : public QRadioButton {
protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A push button that, without a caption of its own, draws a ring in the
// highlight colour while it has the focus: the style's focus frame hugs the
// caption, and a button without one would show no focus at all.
class RingedButton : public QPushButton {
protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus() || !text().isEmpty()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// A label that tells its owner each time it is about to be shown, before it
// paints.
class ShowingLabel : public QLabel {
public:
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* event) override {
        if (onShow) onShow();
        QLabel::showEvent(event);
    }
};

// The rightmost ink of `text` drawn from x = 0 in `font`, in the label's units.
qreal InkRight(const QFont& font, const QString& text, QWidget* device) {
    return QFontMetricsF(font, device).tightBoundingRect(text).right();
}

}  // namespace

// TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, [this] { return MakeLabel(); }) {}

QWidget* TLabel::MakeLabel() {
    auto* label = new ShowingLabel;
    label->onShow = [this] {
        if (fitPending_) FitCaption();
    };
    label->setAlignment(ToQt(TAlignment::taLeftJustify));
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

QLabel* TLabel::label() const { return static_cast<QLabel*>(Widget()); }

std::string TLabel::Caption() const { return Made() ? S(label()->text()) : caption_; }

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Apply([this] {
        label()->setText(Q(caption_));
        if (autoSize_) label()->adjustSize();
        FitCaption();
    });
}

void TLabel::SetCondenseToFit(bool condense) {
    condense_ = condense;
    Apply([this] { FitCaption(); });
}

void TLabel::FitCaption() {
    fitPending_ = false;
    if (!condense_ || autoSize_) return;
    // Measuring opens the face at each stretch tried; a label nobody sees yet
    // (the day numbers behind the first step's panels) is measured when it is
    // first shown instead, so the first window opens no face it does not draw.
    if (!label()->isVisible()) {
        fitPending_ = true;
        return;
    }
    QFont font = label()->font();
    font.setStretch(QFont::Unstretched);
    // One pixel column at the right stays free: antialiased edges and the
    // rounding of other scale factors then stay inside the label.
    const qreal room = label()->width() - 1;
    const QString text = label()->text();
    const qreal ink = InkRight(font, text, label());
    if (ink > room && room > 0) {
        // Both are positive: the cast rounds the quotient down.
        int stretch = static_cast<int>(100 * room / ink);
        for (; stretch > 50; --stretch) {
            font.setStretch(stretch);
            if (InkRight(font, text, label()) <= room) break;
        }
    }
    label()->setFont(font);
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Apply([this] {
        if (autoSize_) label()->adjustSize();
    });
}

QRect TLabel::Extent() const {
    if (Made() || !autoSize_) return TControl::Extent();
    return QRect(QPoint(Left(), Top()), CaptionBound());
}

QSize TLabel::CaptionBound() const {
    // Laying the caption out would load a glyph for each of its characters;
    // the face's widest advance and its line spacing need none. Text the
    // face has no glyph for, or with tabs and other control characters, may
    // take any room.
    const QFont font = FontHeight() > 0 ? DesignFont(FontHeight())
                       : Parent()       ? Parent()->Widget()->font()
                                        : QApplication::font();
    const QFontMetrics metrics(font);
    // The face itself, not the fallbacks for the characters' scripts, which
    // would have to be looked up.
    const QRawFont face = QRawFont::fromFont(font);
    const QStringList lines = Q(caption_).split(u'\n');
    qsizetype longest = 0;
    for (const QString& line : lines) {
        for (QChar c : line)
            if (c.category() == QChar::Other_Control || c.isSurrogate() ||
                !face.supportsCharacter(c))
                return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        longest = std::max(longest, line.size());
    }
    // Hinting may round each advance up by a pixel, and the layout each
    // line's height.
    const int width = static_cast<int>(longest + 1) * (metrics.maxWidth() + 1);
    const int lineHeight = std::max(metrics.height(), metrics.lineSpacing()) + 1;
    return {width, static_cast<int>(lines.size()) * lineHeight + 1};
}

void TLabel::SetAlignment(TAlignment alignment) {
    Apply([this, alignment] { label()->setAlignment(ToQt(alignment)); });
}

void TLabel::SetTransparent(bool transparent) {
    Apply([this, transparent] { label()->setAutoFillBackground(!transparent); });
}

// TButton

TButton::TButton(TComponent* owner) : TWinControl(owner, [this] { return MakeButton(); }) {}

QWidget* TButton::MakeButton() {
    auto* button = new RingedButton;
    // Enter presses a button only while it has the focus: no button of the
    // window is a default button.
    button->setAutoDefault(true);
    button->setDefault(false);
    GuardPressesAgainstShow(button);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    return button;
}

QPushButton* TButton::button() const { return static_cast<QPushButton*>(Widget()); }

std::string TButton::Caption() const { return Made() ? S(button()->text()) : caption_; }

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Apply([this] { button()->setText(Q(caption_)); });
}

// TBitBtn

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    // The toolkit draws its own glyph: asking the style for a themed icon
    // would load an icon theme and image plugins at start-up.
    if (kind_ == TBitBtnKind::bkClose) button()->setIcon(QIcon(PixmapFromXpm(close_glyph_xpm)));
}

void TBitBtn::Click() {
    TButton::Click();
    // The button closes the window it stands in.
    if (kind_ == TBitBtnKind::bkClose) Widget()->window()->close();
}

// TEdit

// Any length of text: the conversion, not the box, decides what it accepts.
TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit) {
    edit()->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(edit(), &QLineEdit::textChanged, [this] {
        if (OnChange) OnChange(this);
    });
}

QLineEdit* TEdit::edit() const { return static_cast<QLineEdit*>(Widget()); }

void TEdit::SetDigitEntry(bool digits) {
    // Only preferences: what is typed is still taken as it comes, and the
    // conversion decides about it.
    edit()->setInputMethodHints(digits ? Qt::ImhPreferNumbers | Qt::ImhPreferLatin
                                       : Qt::ImhNone);
}

std::string TEdit::Text() const { return S(edit()->text()); }

void TEdit::SetText(const std::string& text) { edit()->setText(Q(text)); }

// TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new QLabel) {
    label()->setAlignment(Qt::AlignCenter);
    label()->setTextFormat(Qt::PlainText);
    label()->setAutoFillBackground(true);  // a panel hides what lies under it
    label()->setFocusPolicy(Qt::NoFocus);
}

QLabel* TPanel::label() const { return static_cast<QLabel*>(Widget()); }

void TPanel::VisibilityChanged() {
    if (OnShowHide) OnShowHide();
}

std::string TPanel::Caption() const { return S(label()->text()); }

void TPanel::SetCaption(const std::string& caption) { label()->setText(Q(caption)); }

// TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox) {
    box()->setFocusPolicy(Qt::NoFocus);
    box()->setStyle(GroupBoxStyle());
}

QGroupBox* TGroupBox::box() const { return static_cast<QGroupBox*>(Widget()); }

std::string TGroupBox::Caption() const { return S(box()->title()); }

void TGroupBox::SetCaption(const std::string& caption) { box()->setTitle(Q(caption)); }

// TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new WholeRadioButton) {
    QObject::connect(radio(), &QRadioButton::toggled, [this](bool on) {
        if (on) Click();
    });
}

QRadioButton* TRadioButton::radio() const { return static_cast<QRadioButton*>(Widget()); }

std::string TRadioButton::Caption() const { return S(radio()->text()); }

void TRadioButton::SetCaption(const std::string& caption) { radio()->setText(Q(caption)); }

bool TRadioButton::Checked() const { return radio()->isChecked(); }

void TRadioButton::SetChecked(bool checked) { radio()->setChecked(checked); }

// TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox) {
    QObject::connect(box(), &QCheckBox::clicked, [this] { Click(); });
}

QCheckBox* TCheckBox::box() const { return static_cast<QCheckBox*>(Widget()); }

std::string TCheckBox::Caption() const { return S(box()->text()); }

void TCheckBox::SetCaption(const std::string& caption) { box()->setText(Q(caption)); }

bool TCheckBox::Checked() const { return box()->isChecked(); }

// TMemo

namespace {

// The memo's window. Its text control is made the first time the memo is
// shown, holding the memo's lines then: a memo that stays hidden, as a
// document buffer does, costs no text control (a text control and its
// document take the better part of a megabyte).
class MemoWindow : public QWidget {
public:
    explicit MemoWindow(const TStrings& lines) : lines_(lines) {}

protected:
    void showEvent(QShowEvent* event) override {
        if (!edit_) {
            edit_ = new QPlainTextEdit(this);
            QStringList text;
            for (std::string_view line : lines_)
                text << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
            edit_->setPlainText(text.join(u'\n'));
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(edit_);
            setFocusProxy(edit_);
        }
        QWidget::showEvent(event);
    }

private:
    const TStrings& lines_;
    QPlainTextEdit* edit_ = nullptr;
};

}  // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner, new MemoWindow(Lines)) {}
