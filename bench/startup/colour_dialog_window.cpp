// The yardstick for the first opening of hibimaker's colour dialog: the
// one-label window (same title and size, one label of Japanese text laid out
// before the window shows, the application's font the same Japanese face at
// 12 px) with one button that opens Qt's own colour dialog in Japanese, as
// hibimaker does on first use (the Japanese locale and Qt's Japanese
// translation loaded then, the dialog made and shown modally).
// first_dialog.sh times the click on the button to the dialog's window.
//
// Built a second time with SAVE_BUTTON as two_dialogs_window, the yardstick
// for a whole run: a second button, where hibimaker has "次へ", opens Qt's
// save dialog set up as hibimaker's is (Qt's own, not the desktop's; one
// filter with its patterns hidden, ".htm" added to a bare name, no question
// before replacing a file), and an accepted name gets a small page, written
// to a temporary file that is then renamed, as hibimaker writes its pages.
// whole_run.sh compares the peak memory of both after the same clicks.
#include <QApplication>
#include <QColorDialog>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#ifdef SAVE_BUTTON
#include <QFileDialog>
#include <QSaveFile>
#endif

#include "one_label.h"
#include "window_places.h"

namespace {

QRect Rect(WindowPlace p) { return {p.left, p.top, p.width, p.height}; }

// Japanese for Qt's dialogs, loaded when the first dialog opens.
void UseJapaneseDialogs(QApplication& application) {
    static bool japanese = false;
    if (japanese) return;
    japanese = true;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont applicationFont("IPAPGothic");
    applicationFont.setPixelSize(12);
    QApplication::setFont(applicationFont);
    OneLabelWindow window;
    QPushButton button(&window);
    button.setGeometry(Rect(window_places::day1font));  // where hibimaker has it
    QObject::connect(&button, &QPushButton::clicked, [&] {
        UseJapaneseDialogs(application);
        QColorDialog dialog(Qt::black, &window);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.exec();
    });
#ifdef SAVE_BUTTON
    QPushButton save(QString::fromUtf8("次へ>"), &window);
    save.setGeometry(Rect(window_places::tugi2));  // where hibimaker has "次へ"
    QObject::connect(&save, &QPushButton::clicked, [&] {
        UseJapaneseDialogs(application);
        QFileDialog dialog(&window);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QString::fromUtf8("htmlファイル (*.html *.htm)")});
        dialog.setDefaultSuffix("htm");
        dialog.setHistory({});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        QSaveFile page(dialog.selectedFiles().front());
        if (!page.open(QIODevice::WriteOnly)) return;
        page.write("<html>\r\n</html>\r\n");
        page.commit();
    });
#endif
    window.show();
    return application.exec();
}
