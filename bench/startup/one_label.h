// The window the start-up yardsticks with Japanese text are made of:
// hibimaker's title and client size, and one label of Japanese text in the
// face the program ends up drawing with (IPAPGothic, 16 px).
#pragma once

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "window_places.h"

class OneLabelWindow : public QWidget {
public:
    OneLabelWindow() : label_(QString::fromUtf8("年月を入力してください")), layout_(this) {
        setWindowTitle("hibimaker");
        resize(window_places::form.width, window_places::form.height);
        QFont font("IPAPGothic");
        font.setPixelSize(16);
        label_.setFont(font);
        label_.setAlignment(Qt::AlignCenter);
        // Laid out as any window is: the layout asks the label for its size
        // before the window is shown, so the face is found and opened by then,
        // as hibimaker's sized-to-text labels have it.
        layout_.addWidget(&label_);
    }

    // A second label, of the close button's caption at 12 px.
    void AddLabelInSecondSize() {
        auto* label = new QLabel(QString::fromUtf8("閉じる"), this);
        QFont font("IPAPGothic");
        font.setPixelSize(12);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout_.addWidget(label);
    }

private:
    QLabel label_;
    QVBoxLayout layout_;
};
