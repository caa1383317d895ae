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

namespace {

QFont Face(int pixels) {
    QFont font("IPAPGothic");
    font.setPixelSize(pixels);
    return font;
}

template <class Widget, class... Args>
Widget* Place(QWidget* parent, QRect bounds, Args... args) {
    auto* widget = new Widget(args..., parent);
    widget->setGeometry(bounds);
    return widget;
}

QString U(const char* text) { return QString::fromUtf8(text); }

void AddYearAndMonth(QWidget* window) {
    Place<QLineEdit>(window, {40, 24, 49, 20}, QString("2000"));
    Place<QLineEdit>(window, {136, 24, 49, 20}, QString("1"));
    for (auto [left, caption] : {std::pair{96, "年"}, std::pair{192, "月"}}) {
        auto* label = Place<QLabel>(window, {left, 24, 0, 0}, U(caption));
        label->setFont(Face(16));
        label->adjustSize();
    }
}

struct Group {
    const char* title;
    int left, width, height, radioLeft, radioWidth;
    std::initializer_list<const char*> choices;
};

void AddOptionPanel(QWidget* window) {
    auto* panel = Place<QLabel>(window, {16, 72, 540, 153});
    panel->setFont(Face(16));
    panel->setAutoFillBackground(true);
    for (const Group& group :
         {Group{"カレンダー形式", 48, 145, 129, 16, 113, {"一覧表一列", "一覧表二列", "七列日曜左", "七列日曜右"}},
          Group{"曜日形式", 200, 145, 129, 16, 113, {"曜日非表示", "英字一字", "英字三字", "漢\u3000字"}},
          Group{"メモ欄", 352, 81, 81, 8, 57, {"無", "有"}}}) {
        auto* box = Place<QGroupBox>(panel, {group.left, 24, group.width, group.height},
                                     U(group.title));
        int top = 24;
        for (const char* choice : group.choices) {
            Place<QRadioButton>(box, {group.radioLeft, top, group.radioWidth, 17}, U(choice))
                ->setEnabled(false);
            top += 24;
        }
    }
}

void AddBottomRow(QWidget* window) {
    auto* prompt = Place<QLabel>(window, {40, 248, 225, 41}, U("年月を入力してください"));
    prompt->setFont(Face(16));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setAutoFillBackground(true);
    Place<QPushButton>(window, {344, 256, 75, 25}, U("次へ >"));
    Place<QPushButton>(window, {440, 256, 75, 25}, U("閉じる"))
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
    window.resize(574, 311);
    AddYearAndMonth(&window);
    AddOptionPanel(&window);
    AddBottomRow(&window);
    window.show();
    return application.exec();
}
