/*
 * Shows catalogue entries as a flat, read-only table with one row per entry and seven columns,
 * whose order follows both the Column enum and headings. setEntries swaps the whole list inside a
 * model reset so that attached views reload. data returns the same text for display and tooltip
 * and right-aligns the price column. Headers come from headings, and anything else falls back to
 * the base class.
 */
#include "windows/catalogue/CatalogueModel.h"

#include "shared/Formats.h"
#include "shared/Money.h"

namespace {

// Values double as column numbers and have to stay in the same order as headings; date is last and
// is reached through the default case.
enum Column { description, unit, brand, unitPrice, tender, municipality, date };

QString shown(const CatalogueLine& line, int column)
{
    switch (column) {
    case description:
        return line.description;
    case unit:
        return line.unit;
    case brand:
        return line.brand;
    case unitPrice:
        return unitPriceText(line.unitPrice);
    case tender:
        return line.tender;
    case municipality:
        return line.municipality;
    default:
        // Any column past municipality gets the formatted date.
        return Formats::formatDate(line.tenderDate);
    }
}

} // namespace

const QStringList CatalogueModel::headings{
    QStringLiteral("Descrição"), QStringLiteral("Unidade"),   QStringLiteral("Marca"), QStringLiteral("Preço Unitário"),
    QStringLiteral("Pregão"),    QStringLiteral("Município"), QStringLiteral("Data")};

void CatalogueModel::setEntries(QList<CatalogueEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent index has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int CatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headings.size());
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    // checkIndex rejects indexes from other models and rows or columns out of range, so
    // m_entries[index.row()] below is within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // A text cut short by its column is read whole in its tooltip.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return shown(m_entries[index.row()].line, index.column());
    if (role == Qt::TextAlignmentRole && index.column() == unitPrice)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers within range come from headings; vertical headers and other
    // roles go to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings.size())
        return headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
