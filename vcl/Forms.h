// Forms built from a window description, and the application object that
// runs them and reports what escapes an event handler.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"
#include "rtl/SysUtils.h"

class QApplication;

enum class ControlKind {
    Label, Button, CloseButton, Edit, Panel, GroupBox, RadioButton, CheckBox, Memo
};

struct FontDesc {
    int height = 0;  // 0: the parent's font
    TColor color = clWindowText;
};

// One control of a window description, as a form file would give it.
struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    std::string name;    // may be empty for a label nobody refers to
    std::string parent;  // empty: the form itself
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;  // caption, text, or the first line of a memo
    FontDesc font;
    TColor color = clBtnFace;  // background of opaque labels and panels
    bool autoSize = false;     // labels: sized to the caption
    bool opaque = false;       // labels: paint the background colour
    TAlignment alignment = TAlignment::taLeftJustify;
    bool visible = true;
    bool enabled = true;
    bool tabStop = true;
    // What a screen reader calls the control (empty: its caption), and the
    // tooltip for mouse users (empty: none).
    std::string accessibleName;
    std::string hint;
    bool digitEntry = false;  // edits: ask input methods for Latin digits
};

struct FormDesc {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;
    FontDesc font;
    TColor color = clBtnFace;
    bool visible = true;
    std::vector<ControlDesc> controls;
    // Windowed controls of the form, lowest first.
    std::vector<std::string> stacking;
    // Controls in the order the Tab key visits them.
    std::vector<std::string> tabOrder;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    int ClientWidth() const { return Widget()->width(); }
    int ClientHeight() const { return Widget()->height(); }

    // The control of that name, of that kind; raises Exception if missing.
    template <class T>
    T* Control(const std::string& name) const {
        if (auto* c = dynamic_cast<T*>(FindComponent(name))) return c;
        throw Exception("no control named " + name);
    }

    // Marks every control that an opaque panel above it hides completely as
    // covered, and every other one as not. Panels call it when they are
    // shown or hidden.
    void UpdateCovers();

    // Runs `handler` when the keys (as "Ctrl+Shift+Z") are pressed while the
    // form is the active window; whatever escapes it goes to the error box.
    void AddShortcut(const std::string& keys, TNotifyEvent handler);

    // The arrow keys move the focus among `group`'s controls: to the nearest
    // one that can be used, in the key's direction. The rest of the window
    // reaches the group through its tab stops.
    void MoveFocusWithArrows(std::vector<TWinControl*> group);

protected:
    // Builds the controls of the description that are to be seen, and the
    // rest as they first are; then shows the form if the description says
    // so. The form binds its handlers in code afterwards.
    void Load(const FormDesc& desc);

    // A click handler that calls `method` of this form, so that a handler
    // that does not exist fails to compile.
    template <class F>
    TNotifyEvent Bind(void (F::*method)(TObject* Sender)) {
        return [form = static_cast<F*>(this), method](TObject* sender) { (form->*method)(sender); };
    }

private:
    TControl* Create(const ControlDesc& desc);
    // Orders the controls as the description stacks them, lowest first, and
    // stacks the made ones so.
    void RankStacking(const std::vector<TControl*>& created,
                      const std::vector<std::string>& raised);
    void ApplyTabOrder();
    // One pass of UpdateCovers.
    void MarkCovered();
    // Runs `change`, then works the covers out once if anything in it asked
    // for that.
    void CoversOnceAfter(const std::function<void()>& change);
    // Puts a control made after loading in its place among its made
    // siblings, and in the tab order.
    void PlaceMade(TControl& control);

    bool loading_ = false;
    bool updatingCovers_ = false;
    bool coversStale_ = false;
    std::vector<TControl*> stacking_;  // every control, lowest first
    std::vector<TControl*> tabOrder_;
    std::vector<TPanel*> panels_;
};

class TApplication : public TComponent {
public:
    TApplication(int argc, char** argv);
    ~TApplication() override;

    void Initialize();
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Creates a form owned by the application; the first becomes the main
    // form. It shows itself if its description says so.
    template <class F>
    void CreateForm(F*& form) {
        form = new F(this);
        if (!mainForm_) mainForm_ = form;
    }
    // Called by a form that goes away.
    void FormDestroyed(TForm* form);

    // Runs the event loop until the main form closes.
    void Run();

    // Runs `handler`, showing whatever escapes it in the error box. The
    // controls reach it through the guard seam (vcl/Guard.h).
    void Guard(const std::function<void()>& handler);

    // The icon of every window of the application, from an XPM picture.
    void SetIcon(const char* const* xpm);
    // The launcher entry's id (its file name without ".desktop"), by which a
    // Wayland desktop finds the window's name and icon.
    void SetDesktopEntry(const std::string& id);

private:
    // The error box: stop icon, one OK button, the title as caption, the
    // message followed by ".".
    void ShowException(const std::exception& error);

    std::unique_ptr<QApplication> qt_;
    int argc_;
    char** argv_;
    std::string title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
