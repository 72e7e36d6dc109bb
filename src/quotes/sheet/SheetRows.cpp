/*
 * Assembles a reader's cells into rows one row at a time. Before the header is found, cells are
 * gathered by column, and the first row that ends with any cell becomes the header. After that,
 * only cells of the wanted columns are kept, placed in the order of the wanted names, and each row
 * that has any is handed to the row handler as it ends. The header handler runs once, right after
 * the columns are matched. The same row buffer is reused for every row.
 */
#include "quotes/sheet/SheetRows.h"

#include "shared/AppError.h"
#include "shared/Formats.h"

#include <algorithm>

SheetRows::SheetRows(const QString& fileName, const QStringList& wanted, Handlers handlers)
    : m_fileName(fileName), m_wanted(wanted), m_handlers(std::move(handlers))
{
}

void SheetRows::setCell(int column, SheetCell cell)
{
    // A blank cell is dropped unless it carries a not-a-price reason, such as a formula with no
    // saved result, which the row must still see.
    if (cell.isBlank() && cell.notAPrice.isEmpty())
        return;
    if (!hasHeader()) {
        // A number is kept as an empty name: it can never match a wanted column, yet it still
        // makes its row count as the header.
        m_headerCells.insert(column, cell.number ? QString() : cell.text.trimmed());
        return;
    }
    const auto wanted = m_columns.constFind(column);
    if (wanted == m_columns.cend())
        return;
    if (m_row.cells.isEmpty())
        m_row.cells.resize(m_wanted.size());
    m_row.cells[*wanted] = std::move(cell);
    m_rowHasCells = true;
}

void SheetRows::endRow(qint64 number)
{
    // This is checked before anything else, so even a row with no cells past the limit is refused.
    if (number > sheetRowLimit)
        throw AppError(QStringLiteral("A planilha %1 tem mais de %2 linhas, o máximo de uma planilha.")
                           .arg(m_fileName, Formats::formatCount(sheetRowLimit)));
    if (!hasHeader()) {
        if (!m_headerCells.isEmpty())
            readHeader(number);
        return;
    }
    if (m_rowHasCells) {
        m_row.number = number;
        m_handlers.row(m_row);
    }
    // The row is cleared after each end, so the next row starts empty and is sized again when it
    // gets a cell.
    m_row.cells.clear();
    m_rowHasCells = false;
}

void SheetRows::readHeader(qint64 number)
{
    m_headerRow = number;
    for (auto cell = m_headerCells.cbegin(); cell != m_headerCells.cend(); ++cell) {
        // Names match wanted names ignoring case, and setCell already trimmed them, so " MARCA "
        // matches a wanted "Marca".
        const auto named = std::find_if(m_wanted.cbegin(), m_wanted.cend(), [&](const QString& name) {
            return name.compare(*cell, Qt::CaseInsensitive) == 0;
        });
        if (named == m_wanted.cend())
            continue;
        const qsizetype wanted = named - m_wanted.cbegin();
        // A wanted name that appears twice in the header is refused, rather than letting one of
        // its columns silently win.
        if (m_found.contains(wanted))
            throw AppError(QStringLiteral("A coluna %1 aparece mais de uma vez na linha %2 da planilha %3.")
                               .arg(m_wanted[wanted])
                               .arg(number)
                               .arg(m_fileName));
        m_columns.insert(cell.key(), wanted);
        m_found.append(wanted);
    }
    m_headerCells.clear();
    // This runs after the columns are mapped, so the handler can ask hasColumn() about each wanted
    // name.
    m_handlers.header(*this);
}

void refuseWideRow(const QString& fileName, qint64 row)
{
    throw AppError(QStringLiteral("Linha %1 da planilha %2: tem mais de %3 colunas, o máximo de uma planilha.")
                       .arg(row)
                       .arg(fileName, Formats::formatCount(sheetColumnLimit)));
}
