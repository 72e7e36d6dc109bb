/*
 * Writes .xlsx workbooks with libxlsxwriter. One is the proposal's price sheet, with grey item
 * columns and unlocked brand and price formats; the other is a general table of typed values.
 * Either way, the workbook is first written into a temporary folder and read back to check that
 * every part is whole. Only then is it passed to writeFileAtomically for the destination. Writing
 * runs under the C numeric locale, and a workbook whose cell fails to write is freed unwritten.
 */
#include "quotes/sheet/XlsxWriter.h"

#include "quotes/ItemOrder.h"
#include "quotes/sheet/PriceSheetColumns.h"
#include "quotes/sheet/SheetItems.h"
#include "quotes/sheet/ZipArchive.h"
#include "records/Schemas.h"
#include "shared/AppError.h"
#include "shared/AtomicFile.h"
#include "shared/CNumericLocale.h"
#include "shared/SystemReasons.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr lxw_color_t greyText = 0x404040;
constexpr lxw_color_t greyFill = 0xE7E6E6;
const QString sheetName = QStringLiteral("Cotação");

// The cell formats of the sheet, owned by the workbook.
struct CellFormats {
    explicit CellFormats(lxw_workbook* book)
    {
        header = workbook_add_format(book);
        format_set_bold(header);
        format_set_bottom(header, LXW_BORDER_THIN);
        readOnlyText = greyed(book, u"@");
        readOnlyQuantity = greyed(book, Schemas::quantityFormat);
        brand = workbook_add_format(book);
        format_set_num_format(brand, "@");
        format_set_unlocked(brand);
        price = workbook_add_format(book);
        format_set_num_format(price, Schemas::priceFormat.toString().toUtf8().constData());
        format_set_unlocked(price);
    }

    static lxw_format* greyed(lxw_workbook* book, QStringView numberFormat)
    {
        lxw_format* format = workbook_add_format(book);
        format_set_num_format(format, numberFormat.toUtf8().constData());
        format_set_font_color(format, greyText);
        format_set_bg_color(format, greyFill);
        return format;
    }

    lxw_format* header;
    lxw_format* readOnlyText;
    lxw_format* readOnlyQuantity;
    lxw_format* brand;
    lxw_format* price;
};

// Each column in the order of PriceSheetColumns::all: its width in characters and format.
struct Column {
    double width;
    // A pointer to member lets this table name a format before any workbook and its CellFormats
    // exist.
    lxw_format* CellFormats::*format;
};
// This list must stay in step with PriceSheetColumns::all, since writeHeader indexes both with one
// column number, and writeItem writes columns 5 to 7 by position.
const Column columns[] = {{12, &CellFormats::readOnlyText}, {7, &CellFormats::readOnlyText},
                          {9, &CellFormats::readOnlyText},  {60, &CellFormats::readOnlyText},
                          {9, &CellFormats::readOnlyText},  {12, &CellFormats::readOnlyQuantity},
                          {25, &CellFormats::brand},        {14, &CellFormats::price}};

void checkWritten(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw AppError(
            QStringLiteral("Não foi possível escrever a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet) : m_sheet(sheet), m_formats(book) {}

    void writeHeader()
    {
        for (lxw_col_t column = 0; column < std::size(columns); ++column) {
            worksheet_set_column(m_sheet, column, column, columns[column].width, m_formats.*columns[column].format);
            text(0, column, PriceSheetColumns::all[column], m_formats.header);
        }
        // Freezes the header row so that it stays in view while scrolling.
        worksheet_freeze_panes(m_sheet, 1, 0);
    }

    void writeItem(lxw_row_t row, const SheetItem& item)
    {
        // The first five columns are texts in the order of `columns`; quantity, brand and price
        // follow at 5, 6 and 7.
        const QString* texts[] = {&item.tender, &item.item, &item.code, &item.description, &item.unit};
        for (lxw_col_t column = 0; column < std::size(texts); ++column)
            text(row, column, *texts[column], m_formats.readOnlyText);
        number(row, 5, item.quantity, m_formats.readOnlyQuantity);
        text(row, 6, item.brand, m_formats.brand);
        number(row, 7, item.unitPrice, m_formats.price);
    }

    // The filter spans from the header row to the last item row; with no items it covers the
    // header alone.
    void finish(lxw_row_t rows) { worksheet_autofilter(m_sheet, 0, 0, rows, std::size(columns) - 1); }

private:
    void text(lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format)
    {
        // An empty text writes nothing, so the cell stays blank but keeps its column's format.
        if (!text.isEmpty())
            check(worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(), format));
    }
    void number(lxw_row_t row, lxw_col_t column, std::optional<double> value, lxw_format* format)
    {
        if (value)
            check(worksheet_write_number(m_sheet, row, column, *value, format));
    }
    static void check(lxw_error error) { checkWritten(error); }

    lxw_worksheet* m_sheet;
    CellFormats m_formats;
};

// Freed unwritten when writing a cell fails; closeWorkbook() frees it otherwise.
using Workbook = std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)>;

Workbook newWorkbook(const QString& path, qsizetype rows)
{
    // Row 0 is the header, so n items use rows 1 to n, and n must stay below LXW_ROW_MAX.
    if (rows >= LXW_ROW_MAX)
        throw AppError(QStringLiteral("Uma planilha não comporta %1 itens.").arg(rows));
    Workbook book(workbook_new(QFile::encodeName(path).constData()), lxw_workbook_free);
    if (!book)
        throw AppError(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    return book;
}

void closeWorkbook(Workbook& book, const QString& path)
{
    // release() hands the workbook to workbook_close, which frees it whatever it returns, so the
    // deleter must not run as well.
    const lxw_error closed = workbook_close(book.release());
    if (closed != LXW_NO_ERROR)
        throw AppError(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                           .arg(path, QString::fromUtf8(lxw_strerror(closed))));
}

void writeWorkbook(const QList<SheetItem>& items, const QString& path)
{
    // libxlsxwriter writes cell values and column widths with printf.
    const CNumericLocale cNumbers;
    Workbook book = newWorkbook(path, items.size());
    SheetWriter writer(book.get(), workbook_add_worksheet(book.get(), sheetName.toUtf8().constData()));
    writer.writeHeader();
    lxw_row_t row = 1;
    for (const SheetItem& item : items)
        writer.writeItem(row++, item);
    // row - 1 is the last item row: 3 items leave row at 4, and the filter ends at row 3.
    writer.finish(row - 1);
    closeWorkbook(book, path);
}

// Whether an XML part's last tag closes its first element: a part cut short anywhere ends
// elsewhere. `head` holds its first bytes, `tail` its last ones.
bool closesItsRoot(const QByteArray& head, QByteArray tail)
{
    // Skips "<?xml …?>" and "<!…>" openings to find the first element's tag.
    qsizetype open = head.indexOf('<');
    while (open >= 0 && open + 1 < head.size() && (head[open + 1] == '?' || head[open + 1] == '!'))
        open = head.indexOf('<', open + 1);
    if (open < 0)
        return false;
    qsizetype end = open + 1;
    // The root's name runs up to a space, "/" or ">", so "<worksheet xmlns=…>" gives "worksheet".
    while (end < head.size() && !QByteArrayView(" \t\r\n/>").contains(head[end]))
        ++end;
    const QByteArray root = head.mid(open + 1, end - open - 1);
    tail = tail.trimmed();
    // Either the tail closes the root, or the part is one self-closing element, with at most one
    // "<" in its last bytes.
    return !root.isEmpty() && (tail.endsWith("</" + root + '>') || (tail.endsWith("/>") && tail.count('<') <= 1));
}

// Whether every part of the workbook is whole: its checksum holds and its XML ends as it began.
bool isWhole(const QString& written)
{
    // Only the first and last 512 bytes of each part are kept, so even a large sheet is checked in
    // little memory.
    constexpr qsizetype kept = 512;
    try {
        // The file just written is read back with no size cap.
        ZipArchive zip(written, std::numeric_limits<qint64>::max());
        for (const QString& name : zip.names()) {
            QByteArray head;
            QByteArray tail;
            zip.read(name, [&](QByteArrayView bytes) {
                if (head.size() < kept)
                    head += bytes.first(std::min(bytes.size(), kept - head.size()));
                // Each chunk's last bytes are appended and then cut back, so the tail holds the
                // part's last `kept` bytes across chunk boundaries.
                tail.append(bytes.last(std::min(bytes.size(), kept)));
                tail = tail.right(kept);
            });
            if (!closesItsRoot(head, tail))
                return false;
        }
    } catch (const AppError&) {
        return false; // a container that cannot be read back
    }
    return true;
}

// libxlsxwriter does not see every failed write (a file size limit cuts a part short without a
// word): the workbook is read back whole before it replaces anything.
void verifyWritten(const QString& written, const QString& path)
{
    if (!isWhole(written))
        throw AppError(QStringLiteral("Não foi possível gravar a planilha %1: a planilha escrita ficou incompleta "
                                      "(disco cheio ou limite de tamanho de arquivo?).")
                           .arg(path));
}

// The workbook `write` makes in a temporary folder replaces `path` all at once, once read back whole.
void writeReplacing(const QString& path, const std::function<void(const QString& written)>& write)
{
    // QTemporaryDir removes the folder and the file in it when `work` goes out of scope, whether
    // or not writing succeeded.
    QTemporaryDir work;
    if (!work.isValid())
        throw AppError(
            QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(systemReason(work.errorString())));
    const QString written = work.filePath(QStringLiteral("planilha.xlsx"));
    write(written);
    // The workbook is verified before it is read, so an incomplete workbook never reaches `path`.
    verifyWritten(written, path);
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Não foi possível ler a planilha %1: %2").arg(written, systemReason(file.errorString())));
    writeFileAtomically(path, file.readAll(), QStringLiteral("a planilha"));
}

} // namespace

void writePriceSheet(Table& items, const QString& path)
{
    // Rows arrive in table order and are then sorted; the sort is stable, so items that ItemOrder
    // ranks alike keep their table order.
    QList<SheetItem> rows = sheetItems(items);
    // Listed as the supplier reads them; the sheet's import finds each item by its numbers.
    std::stable_sort(rows.begin(), rows.end(), [](const SheetItem& a, const SheetItem& b) {
        return ItemOrder::before(a.tender, a.item, b.tender, b.item);
    });
    writeReplacing(path, [&rows](const QString& written) { writeWorkbook(rows, written); });
}

namespace {

void writeTableCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QVariant& value, lxw_format* format)
{
    // Dates become spreadsheet dates at midnight, and doubles become numbers. Any other value is
    // written as its text, while a null value or an empty text leaves the cell blank.
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0};
        checkWritten(worksheet_write_datetime(sheet, row, column, &moment, format));
    } else if (value.typeId() == QMetaType::Double) {
        checkWritten(worksheet_write_number(sheet, row, column, value.toDouble(), format));
    } else if (!value.isNull() && !value.toString().isEmpty()) {
        checkWritten(worksheet_write_string(sheet, row, column, value.toString().toUtf8().constData(), format));
    }
}

void writeTableWorkbook(const SheetTable& table, const QString& path)
{
    const CNumericLocale cNumbers;
    Workbook book = newWorkbook(path, table.rows.size());
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), table.name.toUtf8().constData());
    lxw_format* header = workbook_add_format(book.get());
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    QList<lxw_format*> formats;
    for (lxw_col_t column = 0; column < table.columns.size(); ++column) {
        const SheetTable::Column& described = table.columns[column];
        lxw_format* format = workbook_add_format(book.get());
        format_set_num_format(format,
                              described.numberFormat.isEmpty() ? "@" : described.numberFormat.toUtf8().constData());
        formats.append(format);
        checkWritten(worksheet_set_column(sheet, column, column, described.width, format));
        writeTableCell(sheet, 0, column, described.heading, header);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (lxw_row_t row = 0; row < table.rows.size(); ++row) {
        const QVariantList& values = table.rows[row];
        // A row with more values than columns drops the extra ones; a shorter row leaves the rest
        // of its cells blank.
        for (lxw_col_t column = 0; column < std::min(values.size(), formats.size()); ++column)
            writeTableCell(sheet, row + 1, column, values[column], formats[column]);
    }
    // The filter covers the header and every data row, up to the last column, columns.size() - 1.
    worksheet_autofilter(sheet, 0, 0, table.rows.size(), table.columns.size() - 1);
    closeWorkbook(book, path);
}

} // namespace

void writeSheetTable(const SheetTable& table, const QString& path)
{
    // The table takes the same path as the price sheet: written to a temporary folder, read back
    // whole, then put in place of `path`.
    writeReplacing(path, [&table](const QString& written) { writeTableWorkbook(table, written); });
}
