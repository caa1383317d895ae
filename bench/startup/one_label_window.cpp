// The honest floor for hibimaker's start-up: a Qt Widgets window with the same
// title and client size that shows one label of Japanese text in the face the
// program ends up drawing with (IPAPGothic, 16 px). Any window that draws
// Japanese text pays for the font system; what hibimaker needs beyond this is
// its own cost. measure.sh starts it beside hibimaker and the empty window.
#include <QApplication>

#include "one_label.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    OneLabelWindow window;
    window.show();
    return application.exec();
}
