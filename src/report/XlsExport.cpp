/*
 * Saves a prepared report's rows as a one-sheet Excel workbook: each row of the report becomes a
 * sheet row in the same order, doubles become number cells with an Excel format translated from
 * their mask, everything else becomes text, and each column gets a width from its widest content.
 */
#include "report/ReportExports.h"
#include "report/XlsWorkbook.h"
#include "shared/AppError.h"
#include "shared/AtomicFile.h"
#include "shared/NumberMask.h"

namespace {

// The Excel number format that shows what a display mask shows.
QString excelFormat(const QString& mask)
{
    const NumberMask parsed = NumberMask::parse(mask);
    QString format = parsed.grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    // Required decimals as "0", optional ones as "#": a grouped mask with 2 to 4 decimals gives
    // "#,##0.00##".
    if (parsed.maxDecimals > 0)
        format += u'.' + QString(parsed.minDecimals, u'0') + QString(parsed.maxDecimals - parsed.minDecimals, u'#');
    return format;
}

} // namespace

void writeXls(const PreparedReport& report, const QString& path)
{
    // Checked before anything is built, so an oversized report writes no file.
    if (report.rows.size() > XlsWorkbook::maxRows)
        throw AppError(QStringLiteral("O relatório tem %1 linhas; uma Planilha Excel guarda no máximo %2.")
                           .arg(report.rows.size())
                           .arg(XlsWorkbook::maxRows));
    XlsWorkbook book(report.title);
    QHash<int, int> widths;
    for (qsizetype r = 0; r < report.rows.size(); ++r) {
        for (const ReportCell& cell : report.rows[r]) {
            int& width = widths[cell.column];
            if (cell.value.typeId() == QMetaType::Double) {
                book.setNumber(int(r), cell.column, cell.value.toDouble(), excelFormat(cell.mask), cell.bold);
                // Number columns get a fixed width of 14 characters.
                width = std::max(width, 14);
            } else {
                const QString text = cell.value.toString();
                book.setText(int(r), cell.column, text, cell.bold);
                // Text columns fit their longest text plus 2, capped at 60 characters.
                width = std::max(width, std::min(int(text.size()) + 2, 60));
            }
        }
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        book.setColumnWidth(it.key(), it.value());
    writeFileAtomically(path, book.toBytes(), QStringLiteral("o arquivo"));
}
