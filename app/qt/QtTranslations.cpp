/*
 * Makes German the default locale and installs Qt's own German texts.
 */
#include "app/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvd {

bool InstallGermanTranslations()
{
    // Static because the application keeps only a pointer to it; once loaded, later calls return
    // early.
    static QTranslator translator;
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    if (!translator.isEmpty()) return true;
    if (!translator.load(german, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace kvd
