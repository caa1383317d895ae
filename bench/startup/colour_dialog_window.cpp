// The yardstick for the first opening of hibimaker's colour dialog: the
// one-label window (same title and size, one label of Japanese text laid out
// before the window shows, the application's font the same Japanese face at
// 12 px) with one button that opens Qt's own colour dialog in Japanese, as
// hibimaker does on first use (the Japanese locale and Qt's Japanese
// translation loaded then, the dialog made and shown modally).
// first_dialog.sh times the click on the button to the dialog's window.
#include <QApplication>
#include <QColorDialog>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "one_label.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont applicationFont("IPAPGothic");
    applicationFont.setPixelSize(12);
    QApplication::setFont(applicationFont);
    OneLabelWindow window;
    QPushButton button(&window);
    button.setGeometry(56, 96, 20, 17);  // where hibimaker has day 1's colour button
    QObject::connect(&button, &QPushButton::clicked, [&] {
        static bool japanese = false;
        if (!japanese) {
            japanese = true;
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            auto* translator = new QTranslator(&application);
            if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QApplication::installTranslator(translator);
        }
        QColorDialog dialog(Qt::black, &window);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.exec();
    });
    window.show();
    return application.exec();
}
