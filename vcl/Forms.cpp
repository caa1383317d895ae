#include "vcl/Forms.h"
#include "vcl/Guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "vcl/Accessibility.h"
#include "vcl/ErrorText.h"
#include "vcl/JapaneseDialogs.h"
#include "vcl/Startup.h"

TApplication* Application = nullptr;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Resizable, with system menu and minimise button but no maximise button.
constexpr Qt::WindowFlags kFormFlags = Qt::Window | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

TControl* NewControl(ControlKind kind, TComponent* owner) {
    switch (kind) {
        case ControlKind::Label: return new TLabel(owner);
        case ControlKind::Button: return new TButton(owner);
        case ControlKind::CloseButton: {
            auto* button = new TBitBtn(owner);
            button->SetKind(TBitBtnKind::bkClose);
            return button;
        }
        case ControlKind::Edit: return new TEdit(owner);
        case ControlKind::Panel: return new TPanel(owner);
        case ControlKind::GroupBox: return new TGroupBox(owner);
        case ControlKind::RadioButton: return new TRadioButton(owner);
        case ControlKind::CheckBox: return new TCheckBox(owner);
        case ControlKind::Memo: return new TMemo(owner);
    }
    throw Exception("unknown control kind");
}

void ApplyAccessibility(TControl& control, const ControlDesc& desc) {
    if (!desc.accessibleName.empty()) control.SetAccessibleName(desc.accessibleName);
    if (!desc.hint.empty()) control.SetHint(desc.hint);
    if (desc.kind == ControlKind::Edit && desc.digitEntry)
        static_cast<TEdit&>(control).SetDigitEntry(true);
}

// Sets a flag for as long as it lives, and clears it however the scope ends.
class RaisedWhileInScope {
public:
    explicit RaisedWhileInScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedWhileInScope() { flag_ = false; }
    RaisedWhileInScope(const RaisedWhileInScope&) = delete;
    RaisedWhileInScope& operator=(const RaisedWhileInScope&) = delete;

private:
    bool& flag_;
};

// A made control that can take the focus: Qt keeps a tab order only among
// those.
bool InFocusChain(const TControl& control) {
    return control.Made() && control.Widget()->focusPolicy() != Qt::NoFocus;
}

void ApplyLabelLook(TLabel& label, const ControlDesc& desc) {
    label.SetAlignment(desc.alignment);
    label.SetTransparent(!desc.opaque);
    if (desc.opaque) label.SetColor(desc.color);
    label.SetAutoSize(desc.autoSize);
    label.SetCondenseToFit(!desc.autoSize);
}

}  // namespace

// TForm

TForm::TForm(TComponent* owner) : TWinControl(owner, new QWidget(nullptr, kFormFlags)) {
    KeepUnmaximised(Widget());
}

TForm::~TForm() {
    if (Application) Application->FormDestroyed(this);
    // Qt destroys the child widgets with the window; the controls then find
    // their widgets gone.
    delete Widget();
}

std::string TForm::Caption() const { return Widget()->windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& caption) { Widget()->setWindowTitle(Q(caption)); }

void TForm::Load(const FormDesc& desc) {
    SetCaption(desc.caption);
    Widget()->resize(desc.clientWidth, desc.clientHeight);
    // The window's font is the application's too: dialogs and message boxes
    // match it, and controls made before they have a parent are laid out in
    // it rather than in a second face that would have to be loaded as well.
    QApplication::setFont(DesignFont(desc.font.height));
    Widget()->setFont(DesignFont(desc.font.height));
    SetColor(desc.color);
    SetFontColor(desc.font.color);

    loading_ = true;
    std::vector<TControl*> created;
    created.reserve(desc.controls.size());
    for (const ControlDesc& control : desc.controls) created.push_back(Create(control));
    loading_ = false;

    RankStacking(created, desc.stacking);
    tabOrder_.clear();
    for (const std::string& name : desc.tabOrder) tabOrder_.push_back(Control<TControl>(name));
    for (TControl* control : stacking_)
        control->OnMade = [this](TControl& made) { PlaceMade(made); };
    UpdateCovers();
    // A control sized to its content that is to be seen is made now, and
    // its cover judged again from its true size; one that is hidden, or that
    // a panel hides even at the most room its content can take, waits.
    CoversOnceAfter([this] {
        for (TControl* control : stacking_)
            if (control->SizedByContent() && control->Visible() && !control->Covered())
                control->Widget();
    });
    // The other controls that are to be seen are made here; the rest when
    // they first are.
    for (TControl* control : stacking_) control->HoldState(false);
    ApplyTabOrder();
    SetVisible(desc.visible);
}

void TForm::RankStacking(const std::vector<TControl*>& created,
                         const std::vector<std::string>& raised) {
    // Made in the order of the description, each on top of the ones before;
    // then the labels lowered under every windowed control of the same
    // parent, one after another, which leaves the last of them lowest; then
    // the named controls raised in turn.
    stacking_.clear();
    stacking_.reserve(created.size());
    const auto label = [](const TControl* control) { return !control->HasOwnWindow(); };
    std::copy_if(created.rbegin(), created.rend(), std::back_inserter(stacking_), label);
    std::copy_if(created.begin(), created.end(), std::back_inserter(stacking_), std::not_fn(label));
    for (const std::string& name : raised) {
        TControl* control = Control<TControl>(name);
        stacking_.erase(std::find(stacking_.begin(), stacking_.end(), control));
        stacking_.push_back(control);
    }
    for (TControl* control : stacking_)
        if (control->Made()) control->Widget()->raise();
}

void TForm::PlaceMade(TControl& control) {
    // Under the lowest made sibling that lies above it, or on top.
    const auto at = std::find(stacking_.begin(), stacking_.end(), &control);
    if (at == stacking_.end()) return;
    const auto above = std::find_if(at + 1, stacking_.end(), [&](TControl* other) {
        return other->Made() && other->Parent() == control.Parent();
    });
    if (above != stacking_.end()) {
        control.Widget()->stackUnder((*above)->Widget());
    } else {
        control.Widget()->raise();
    }
    // Its cover was judged from the most room its content could take.
    if (control.SizedByContent()) UpdateCovers();
    // In the tab order after the nearest made control before it that takes
    // the focus (Qt leaves the order alone for one that takes none).
    const auto tab = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (tab == tabOrder_.end() || !InFocusChain(control)) return;
    const auto before = std::find_if(std::make_reverse_iterator(tab), tabOrder_.rend(),
                                     [](TControl* other) { return InFocusChain(*other); });
    if (before != tabOrder_.rend()) {
        QWidget::setTabOrder((*before)->Widget(), control.Widget());
    } else if (const auto after = std::find_if(tab + 1, tabOrder_.end(),
                                               [](TControl* other) { return InFocusChain(*other); });
               after != tabOrder_.end()) {
        QWidget::setTabOrder(control.Widget(), (*after)->Widget());
    }
}

TControl* TForm::Create(const ControlDesc& desc) {
    TControl* control = NewControl(desc.kind, this);
    if (loading_) control->HoldState(true);
    control->SetName(desc.name);
    control->SetParent(desc.parent.empty() ? this : Control<TWinControl>(desc.parent));
    if (desc.font.height > 0) {
        control->SetFontHeight(desc.font.height);
        control->SetFontColor(desc.font.color);
    }
    control->SetBounds(desc.left, desc.top, desc.width, desc.height);
    // The kind says what the control is: no cast has to find out.
    if (desc.kind == ControlKind::Label) ApplyLabelLook(static_cast<TLabel&>(*control), desc);
    if (desc.kind == ControlKind::Panel) {
        auto* panel = static_cast<TPanel*>(control);
        panel->SetColor(desc.color);
        panel->OnShowHide = [this] { UpdateCovers(); };
        panels_.push_back(panel);
    }
    if (desc.kind == ControlKind::Memo) {
        static_cast<TMemo*>(control)->Lines.Add(desc.caption);
    } else {
        control->SetCaption(desc.caption);
    }
    if (control->HasOwnWindow() && !desc.tabStop)
        static_cast<TWinControl*>(control)->SetTabStop(false);
    control->SetEnabled(desc.enabled);
    control->SetVisible(desc.visible);
    ApplyAccessibility(*control, desc);
    return control;
}

void TForm::UpdateCovers() {
    if (loading_) return;
    // Uncovering a control can make it, and a control sized to its content
    // then asks for the covers again: they are worked out once more after
    // this pass instead of inside it.
    if (updatingCovers_) {
        coversStale_ = true;
        return;
    }
    const RaisedWhileInScope updating(updatingCovers_);
    do {
        coversStale_ = false;
        MarkCovered();
    } while (coversStale_);
}

void TForm::CoversOnceAfter(const std::function<void()>& change) {
    {
        const RaisedWhileInScope updating(updatingCovers_);
        coversStale_ = false;
        change();
    }
    if (coversStale_) UpdateCovers();
}

void TForm::MarkCovered() {
    struct Shown {
        std::size_t level;  // in the stacking order
        TWinControl* parent;
        QRect extent;
    };
    std::vector<Shown> panels;
    for (TPanel* panel : panels_) {
        if (!panel->Visible()) continue;
        const auto level = std::find(stacking_.begin(), stacking_.end(), panel) - stacking_.begin();
        panels.push_back({static_cast<std::size_t>(level), panel->Parent(), panel->Extent()});
    }
    // A panel covers a control of the same parent that lies under it, inside
    // its rectangle.
    for (std::size_t i = 0; i < stacking_.size(); ++i) {
        TControl* control = stacking_[i];
        std::optional<QRect> extent;  // asked for only if a panel lies above
        control->SetCovered(std::any_of(panels.begin(), panels.end(), [&](const Shown& above) {
            if (above.level <= i || above.parent != control->Parent()) return false;
            if (!extent) extent = control->Extent();
            return above.extent.contains(*extent);
        }));
    }
}

void TForm::ApplyTabOrder() {
    QWidget* previous = nullptr;
    QWidget* first = nullptr;
    for (TControl* control : tabOrder_) {
        if (!InFocusChain(*control)) continue;  // unmade ones placed when made
        QWidget* next = control->Widget();
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
        const bool canFocus = (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
                              !next->isHidden();
        if (!first && canFocus) first = next;
    }
    // No control is named to take the focus: the first one in tab order that
    // can take it gets it once the window is active.
    if (first) first->setFocus();
}

namespace {

// Moves the focus among a group of controls with the arrow keys.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QObject* owner, std::vector<TWinControl*> group)
        : QObject(owner), group_(std::move(group)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QPoint step;
        switch (key->key()) {
            case Qt::Key_Left: step = {-1, 0}; break;
            case Qt::Key_Right: step = {1, 0}; break;
            case Qt::Key_Up: step = {0, -1}; break;
            case Qt::Key_Down: step = {0, 1}; break;
            default: return false;
        }
        if (TWinControl* next = Nearest(static_cast<QWidget*>(watched), step)) next->SetFocus();
        return true;
    }

private:
    // The usable control nearest to `from` whose centre lies beyond it in the
    // direction of `step`; one in the same row or column comes before one
    // across it.
    TWinControl* Nearest(const QWidget* from, QPoint step) const {
        const QPoint origin = from->geometry().center();
        TWinControl* best = nullptr;
        long bestScore = 0;
        for (TWinControl* control : group_) {
            if (!control->Made()) continue;
            const QWidget* widget = control->Widget();
            if (widget == from || !widget->isVisible() || !widget->isEnabled()) continue;
            const QPoint d = widget->geometry().center() - origin;
            const long ahead = d.x() * step.x() + d.y() * step.y();
            const long across = std::abs(d.x() * step.y()) + std::abs(d.y() * step.x());
            if (ahead <= 0) continue;
            const long score = ahead + 4 * across;
            if (!best || score < bestScore) best = control, bestScore = score;
        }
        return best;
    }

    std::vector<TWinControl*> group_;
};

}  // namespace

void TForm::AddShortcut(const std::string& keys, TNotifyEvent handler) {
    auto* shortcut = new QShortcut(QKeySequence(Q(keys)), Widget());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated,
                     [this, handler] { RunGuarded([&] { handler(this); }); });
}

void TForm::MoveFocusWithArrows(std::vector<TWinControl*> group) {
    auto* keys = new ArrowKeys(Widget(), group);
    for (TWinControl* control : group)
        control->WithWidget([keys](QWidget* widget) { widget->installEventFilter(keys); });
}

// TApplication

TApplication::TApplication(int argc, char** argv) : argc_(argc > 0 ? 1 : 0), argv_(argv) {
    Application = this;
    SetHandlerGuard([this](const std::function<void()>& handler) { Guard(handler); });
}

TApplication::~TApplication() {
    // Forms go before the Qt application object they need.
    while (!Components().empty()) delete Components().back();
    qt_.reset();
    if (Application == this) {
        Application = nullptr;
        SetHandlerGuard({});
    }
}

void TApplication::Initialize() {
    // Only the program's name reaches Qt: the command line is ignored.
    if (qt_) return;
    KeepNoSettings();
    LaunchNoSessionBus();
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    WarnWithoutJapaneseFont();
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
    QApplication::setApplicationName(Q(title_));
    qt_->exec();
}

void TApplication::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TApplication::ShowException(const std::exception& error) {
    UseJapaneseDialogs();
    QWidget* parent = QApplication::activeWindow();
    if (!parent && mainForm_) parent = mainForm_->Widget();
    const auto* own = dynamic_cast<const Exception*>(&error);
    const std::string message = own ? own->Message() : error.what();
    QMessageBox box(QMessageBox::Critical, Q(title_), Q(DisplayedMessage(message) + "."),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // an entry is never read as markup
    box.exec();
}

void TApplication::SetIcon(const char* const* xpm) {
    QApplication::setWindowIcon(PixmapFromXpm(xpm));
}

void TApplication::SetDesktopEntry(const std::string& id) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}
