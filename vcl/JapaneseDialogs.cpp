#include "vcl/JapaneseDialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void UseJapaneseDialogs() {
    // The catalogues belong to the application object and go with it.
    static QPointer<QTranslator> loaded;
    if (loaded) return;
    QCoreApplication* application = QCoreApplication::instance();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    // The words Qt's catalogue lacks come from our own.
    auto* supplement = new QTranslator(application);
    if (supplement->load(":/i18n/qtbase_supplement_ja.qm"))
        QCoreApplication::installTranslator(supplement);
    loaded = translator;
}
