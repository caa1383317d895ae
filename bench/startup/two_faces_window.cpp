// The floor for a window drawn in two sizes of the face, as hibimaker's first
// step is (12 px for the edits and buttons, 16 px for the labels and
// panels): the one-label window with a second label at 12 px. Qt asks the
// font configuration to match the face again for each size it opens, so
// this floor lies above the one-label one by what that costs.
#include <QApplication>

#include "one_label.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    OneLabelWindow window;
    window.AddLabelInSecondSize();
    window.show();
    return application.exec();
}
