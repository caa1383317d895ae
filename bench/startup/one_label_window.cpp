// The honest floor for hibimaker's start-up: a Qt Widgets window with the same
// title and client size that shows one label of Japanese text in the face the
// program ends up drawing with (IPAPGothic, 16 px). Any window that draws
// Japanese text pays for the font system; what hibimaker needs beyond this is
// its own cost. measure.sh starts it beside hibimaker and the empty window.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("hibimaker");
    window.resize(574, 311);
    QLabel label(QString::fromUtf8("年月を入力してください"));
    QFont font("IPAPGothic");
    font.setPixelSize(16);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    // Laid out as any window is: the layout asks the label for its size before
    // the window is shown, so the face is found and opened by then, as
    // hibimaker's sized-to-text labels have it.
    QVBoxLayout layout(&window);
    layout.addWidget(&label);
    window.show();
    return application.exec();
}
