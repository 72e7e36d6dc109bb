#include "Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useBrazilianPortuguese(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
