/*
 * Loads Qt's Japanese base translation and installs it on the application object.
 */
#include "JapaneseQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstallJapaneseQtTexts()
{
    static bool tried = false;
    if (tried || !QCoreApplication::instance())
        return;
    // Set only once an application exists, so an earlier call does not use up the single try.
    tried = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
