// hibimaker's first step made straight with Qt widgets: the same controls in
// the same places, faces and sizes (the year and month edits and labels, the
// option panel with its three group boxes and ten disabled radio buttons, the
// prompt, the next and close buttons), and nothing else: no toolkit layer, no
// description of the other controls, no names for screen readers, no tab
// or stacking order. What Qt itself asks for this window; hibimaker's start-
// up beyond it is what the program does on top.
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "vcl/close_glyph.xpm"
#include "window_places.h"

namespace {

using namespace window_places;

QFont Face(int pixels) {
    QFont font("IPAPGothic");
    font.setPixelSize(pixels);
    return font;
}

// A control's rectangle in its parent, from the places of both in the window.
QRect Within(WindowPlace control, WindowPlace parent) {
    return {control.left - parent.left, control.top - parent.top, control.width, control.height};
}

template <class Widget, class... Args>
Widget* Place(QWidget* parent, QRect bounds, Args... args) {
    auto* widget = new Widget(args..., parent);
    widget->setGeometry(bounds);
    return widget;
}

QString U(const char* text) { return QString::fromUtf8(text); }

void AddYearAndMonth(QWidget* window) {
    Place<QLineEdit>(window, Within(nen, form), QString("2000"));
    Place<QLineEdit>(window, Within(tuki, form), QString("1"));
    for (auto [place, caption] : {std::pair{Label1, "年"}, std::pair{Label2, "月"}}) {
        auto* label = Place<QLabel>(window, Within(place, form), U(caption));
        label->setFont(Face(16));
        label->adjustSize();
    }
}

struct Choice {
    WindowPlace place;
    const char* caption;
};

struct Group {
    WindowPlace place;
    const char* title;
    std::initializer_list<Choice> choices;
};

void AddOptionPanel(QWidget* window) {
    auto* panel = Place<QLabel>(window, Within(Panel1, form));
    panel->setFont(Face(16));
    panel->setAutoFillBackground(true);
    for (const Group& group :
         {Group{GroupBox1, "カレンダー形式",
                {{type0, "一覧表一列"}, {type1, "一覧表二列"}, {type2, "七列日曜左"}, {type3, "七列日曜右"}}},
          Group{GroupBox2, "曜日形式",
                {{youbi0, "曜日非表示"}, {youbi1, "英字一字"}, {youbi2, "英字三字"}, {youbi3, "漢\u3000字"}}},
          Group{GroupBox3, "メモ欄", {{memoran0, "無"}, {memoran1, "有"}}}}) {
        auto* box = Place<QGroupBox>(panel, Within(group.place, Panel1), U(group.title));
        for (const Choice& choice : group.choices)
            Place<QRadioButton>(box, Within(choice.place, group.place), U(choice.caption))
                ->setEnabled(false);
    }
}

void AddBottomRow(QWidget* window) {
    auto* prompt = Place<QLabel>(window, Within(Panel2, form), U("年月を入力してください"));
    prompt->setFont(Face(16));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setAutoFillBackground(true);
    Place<QPushButton>(window, Within(tugi0, form), U("次へ >"));
    Place<QPushButton>(window, Within(owari, form), U("閉じる"))
        ->setIcon(QIcon(QPixmap(close_glyph_xpm)));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The window font is the application's, as in hibimaker: no control is
    // first laid out in the platform's default face.
    QApplication::setFont(Face(12));
    QWidget window;
    window.setWindowTitle("hibimaker");
    window.resize(form.width, form.height);
    AddYearAndMonth(&window);
    AddOptionPanel(&window);
    AddBottomRow(&window);
    window.show();
    return application.exec();
}
