/*
 * Imports old return files into the price catalogue. proposalFiles() collects the proposal files
 * from the given files and folders, and quotedItems() reads each one after tenderOf() has read the
 * tender file beside it. importHistory() gathers the items of every file that reads without error
 * and records them all with one record() call. Any error in a file refuses that file whole, with
 * its name and the reason put in the report.
 */
#include "catalogue/HistoryImport.h"

#include "catalogue/PriceCatalogue.h"
#include "exchange/ExchangeFile.h"
#include "exchange/LineLayouts.h"
#include "shared/AppError.h"
#include "shared/Formats.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString proposalPrefix = QStringLiteral("2_Ret_Proposta_");
const QString tenderPrefix = QStringLiteral("1_Ret_Pregao_");
const QString supplierPrefix = QStringLiteral("3_Ret_Fornecedor_");

// The prefix and the "for" suffix are both compared regardless of case, and only regular files
// qualify.
bool isProposalFile(const QFileInfo& file)
{
    return file.isFile() && file.fileName().startsWith(proposalPrefix, Qt::CaseInsensitive)
           && file.suffix().compare(QStringLiteral("for"), Qt::CaseInsensitive) == 0;
}

// The proposal return files among `paths` and in the folders among them. A path that is neither
// a folder nor a return file is refused, saying why; the other two return files of a tender are
// passed over, as they are read beside their proposal file.
QList<QFileInfo> proposalFiles(const QStringList& paths, QStringList& refused)
{
    QList<QFileInfo> files;
    for (const QString& path : paths) {
        const QFileInfo given(path);
        if (given.isDir()) {
            // A folder is searched only at its top level, in name order; its other files are
            // passed over without a word.
            for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files, QDir::Name)) {
                if (isProposalFile(file))
                    files.append(file);
            }
        } else if (isProposalFile(given)) {
            files.append(given);
        } else if (!given.exists()) {
            refused.append(QStringLiteral("%1: não existe").arg(path));
        } else if (!given.fileName().startsWith(tenderPrefix, Qt::CaseInsensitive)
                   && !given.fileName().startsWith(supplierPrefix, Qt::CaseInsensitive)) {
            refused.append(QStringLiteral("%1: não é um arquivo de retorno de proposta (%2….for)")
                               .arg(given.fileName(), proposalPrefix));
        }
    }
    return files;
}

// A value the layout refused, with what a Brazilian user writes instead.
QString inPortuguese(const QString& error)
{
    const QString advice = Formats::conversionAdvice(error);
    return advice.isEmpty() ? error : QStringLiteral("%1. %2").arg(error, advice);
}

// The tender's number, municipality, CNPJ and date, from its tender return file.
CatalogueLine tenderOf(const QFileInfo& proposal)
{
    // The tender file's name is the proposal's with the prefix swapped: "2_Ret_Proposta_X.for"
    // gives "1_Ret_Pregao_X.for", looked for in the same folder.
    const QString name = tenderPrefix + proposal.fileName().mid(proposalPrefix.size());
    const QString path = proposal.dir().filePath(name);
    if (!QFileInfo::exists(path))
        throw AppError(QStringLiteral("falta o arquivo %1 do mesmo pregão").arg(name));
    const QStringList lines = ExchangeFile::readLines(path);
    if (lines.isEmpty())
        throw AppError(QStringLiteral("o arquivo %1 está vazio").arg(name));
    // Only the first line of the tender file is read; its first four values are taken as number,
    // date, municipality and CNPJ.
    LineValues values;
    try {
        values = LineLayouts::read(LineLayouts::tender(), lines.first());
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("%1, linha 1: %2").arg(name, inPortuguese(error.text())));
    }
    CatalogueLine tender;
    tender.tender = values[0].toString().trimmed();
    tender.tenderDate = values[1].toDate();
    tender.municipality = values[2].toString().trimmed();
    tender.municipalityCnpj = values[3].toString().trimmed();
    return tender;
}

// The quoted items of one proposal return file.
QList<CatalogueLine> quotedItems(const QFileInfo& proposal)
{
    // The tender file is read first, so a proposal whose tender file is missing, empty or
    // unreadable is refused before its own lines are read.
    const CatalogueLine tender = tenderOf(proposal);
    QList<CatalogueLine> items;
    const QStringList lines = ExchangeFile::readLines(proposal.filePath());
    for (qsizetype number = 0; number < lines.size(); ++number) {
        LineValues values;
        try {
            values = LineLayouts::read(LineLayouts::proposal(), lines[number]);
        } catch (const AppError& error) {
            // Line numbers in the message count from 1; one unreadable line refuses the whole
            // file.
            throw AppError(QStringLiteral("linha %1: %2").arg(number + 1).arg(inPortuguese(error.text())));
        }
        const double price = values[7].toDouble();
        // Lines not marked "COTOU" are skipped, and so are those with a price of 0 or less.
        if (values[9].toString().trimmed() != u"COTOU" || price <= 0)
            continue;
        // Each item starts as a copy of the tender line, keeping its municipality, CNPJ and date,
        // and then takes its tender number from its own line.
        CatalogueLine item = tender;
        item.tender = values[0].toString().trimmed();
        item.item = values[1].toString().trimmed();
        item.code = values[2].toString().trimmed();
        item.description = values[3].toString().trimmed();
        item.brand = values[4].toString().trimmed();
        item.quantity = values[5].toDouble();
        item.unit = values[6].toString().trimmed();
        item.unitPrice = price;
        items.append(item);
    }
    return items;
}

} // namespace

HistoryReport importHistory(PriceCatalogue& catalogue, const QStringList& paths)
{
    HistoryReport report;
    QList<CatalogueLine> lines;
    // A file refused here adds nothing to the lines or the counts; the other files are still
    // taken.
    for (const QFileInfo& proposal : proposalFiles(paths, report.refused)) {
        try {
            const QList<CatalogueLine> items = quotedItems(proposal);
            lines += items;
            ++report.tenders;
            report.items += int(items.size());
        } catch (const AppError& error) {
            report.refused.append(QStringLiteral("%1: %2").arg(proposal.fileName(), error.text()));
        }
    }
    // The items of every accepted file go into the catalogue in one record() call, so the whole
    // import is one transaction; a line whose key is already recorded is replaced.
    catalogue.record(lines);
    return report;
}
