/*
 * Implements the command-line catalogue commands, each opening the catalogue at the given path on
 * its own and turning any AppError into a line on `err` and exit status 1. importHistory() passes
 * the paths to the catalogue's history import and prints its report. suggest() reads the whole
 * item file, asks the catalogue for all suggestions at once, and prints one tab-separated line per
 * item under a heading.
 */
#include "catalogue/CatalogueCommands.h"

#include "catalogue/HistoryImport.h"
#include "catalogue/PriceCatalogue.h"
#include "exchange/ExchangeFile.h"
#include "exchange/LineLayouts.h"
#include "shared/AppError.h"
#include "shared/Desktop.h"
#include "shared/Formats.h"

#include <QTextStream>

namespace CatalogueCommands {
namespace {

QString suggestionLine(const LineValues& item, const std::optional<Suggestion>& suggestion)
{
    // Fields 1 to 3 of an item line are its number, code and description, trimmed.
    QStringList fields{item[1].toString().trimmed(), item[2].toString().trimmed(), item[3].toString().trimmed()};
    if (suggestion) {
        const CatalogueLine& line = suggestion->line;
        fields << line.brand << Formats::formatGeneral(line.unitPrice) << line.tender << line.municipality
               << line.tenderDate.toString(Qt::ISODate) << Formats::formatFloat(suggestion->score, u"0.00");
    } else {
        // Six empty fields keep an item with no suggestion in the heading's nine columns.
        fields << QString() << QString() << QString() << QString() << QString() << QString();
    }
    return fields.join(u'\t');
}

} // namespace

int importHistory(const QString& catalogue, const QStringList& paths, QTextStream& out, QTextStream& err)
{
    try {
        PriceCatalogue opened(catalogue);
        const HistoryReport report = importHistory(opened, paths);
        out << QStringLiteral("Pregões importados: %1\nItens importados: %2\n").arg(report.tenders).arg(report.items);
        for (const QString& refused : report.refused)
            out << QStringLiteral("Recusado: ") << refused << '\n';
        // A report without exceptions still exits 1 when no tender was taken.
        return report.tenders > 0 ? 0 : 1;
    } catch (const AppError& error) {
        err << error.text() << '\n';
        return 1;
    }
}

int suggest(const QString& catalogue, const QString& itemFile, QTextStream& out, QTextStream& err)
{
    try {
        PriceCatalogue opened(catalogue);
        // Read whole first: a file refused at its tenth line prints nothing.
        QList<LineValues> items;
        const QStringList lines = ExchangeFile::readLines(itemFile);
        for (qsizetype number = 0; number < lines.size(); ++number) {
            try {
                items.append(LineLayouts::read(LineLayouts::item(), lines[number]));
            } catch (const AppError& error) {
                // The 1-based line number and file name are added under the layout's own message.
                throw AppError(withFollowingLine(
                    error.text(), QStringLiteral("Arquivo %1, linha %2.").arg(itemFile).arg(number + 1)));
            }
        }
        out << QStringLiteral("Nitem\tCODITEM\tDESCRICAO\tMARCA\tPR_UNITA\tPREGAO_ORIGEM\tPREFEITURA_ORIGEM\t"
                              "DATA_ORIGEM\tPONTUACAO\n");
        QList<CatalogueItem> wanted;
        for (const LineValues& item : items)
            wanted.append({QString(), item[2].toString().trimmed(), item[3].toString(), item[6].toString()});
        const QList<std::optional<Suggestion>> suggestions = opened.suggestAll(wanted);
        for (qsizetype index = 0; index < items.size(); ++index)
            out << suggestionLine(items[index], suggestions[index]) << '\n';
        return 0;
    } catch (const AppError& error) {
        err << error.text() << '\n';
        return 1;
    }
}

} // namespace CatalogueCommands
