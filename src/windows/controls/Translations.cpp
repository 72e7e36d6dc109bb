#include "windows/controls/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useBrazilianPortuguese(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
