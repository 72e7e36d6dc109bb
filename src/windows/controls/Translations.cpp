/*
 * Installs Qt's Brazilian Portuguese catalogue and, behind it, a handful of file-dialog texts that
 * the catalogue lacks.
 */
#include "windows/controls/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

// Texts of Qt's dialogs that Qt's own Portuguese catalogue lacks (the file dialog's kind column
// said "Folder"). Asked only after that catalogue.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Its texts are in code, not loaded from a file, so it must not report itself empty.
    bool isEmpty() const override { return false; }

    // A match takes both context and source; disambiguation and plural count are ignored. An empty
    // result lets the source text stand.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            const char* portuguese;
        } texts[]{
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "File Folder", "Pasta de arquivos"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
        };
        for (const auto& text : texts) {
            // A null context or source never matches.
            if (context && source && std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.portuguese);
        }
        return {};
    }
};

} // namespace

void useBrazilianPortuguese(QCoreApplication& app)
{
    // Qt asks the most recently installed translator first. Installing this one before the
    // catalogue is what puts it last.
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    auto* translator = new QTranslator(&app);
    // When the catalogue file isn't found, the translator stays unused, owned by the app.
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
