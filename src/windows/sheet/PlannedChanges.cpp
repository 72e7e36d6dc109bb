/*
 * Shows a price plan's changes as a read-only table model, one row per planned change. The five
 * columns are item, current brand, new brand, current price and new price. Current values are read
 * from the item table at each change's row, using field indexes looked up once in the constructor.
 * refresh resets the whole model, and plannedChangesView wraps a new model in a view that cannot
 * be edited and selects whole rows.
 */
#include "windows/sheet/PlannedChanges.h"

#include "quotes/sheet/PricePlan.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Formats.h"

#include <QHeaderView>
#include <QTableView>

namespace {

enum Column { Item, BrandNow, NewBrand, PriceNow, NewPrice, ColumnCount };

} // namespace

PlannedChanges::PlannedChanges(const PricePlan& plan, const Table& items, QObject* parent)
    : QAbstractTableModel(parent), m_plan(plan), m_items(items),
      m_itemField(items.schema().fieldIndex(Field::itemNumber)), m_brandField(items.schema().fieldIndex(Field::brand)),
      m_priceField(items.schema().fieldIndex(Field::unitPrice))
{
}

void PlannedChanges::refresh()
{
    // An empty reset pair makes attached views discard everything and ask for the row count and
    // data again, picking up changes made to the referenced plan.
    beginResetModel();
    endResetModel();
}

int PlannedChanges::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, which keeps the model flat.
    return parent.isValid() ? 0 : int(m_plan.changes.size());
}

int PlannedChanges::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlannedChanges::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return index.column() >= PriceNow ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // A long brand is cut in its column; its tooltip shows it whole.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return text(index.row(), index.column());
}

// A value the sheet leaves as it is shows as it stands.
QString PlannedChanges::text(int change, int column) const
{
    const ItemQuote::Change& planned = m_plan.changes.at(change);
    switch (column) {
    case Item:
        return m_items.displayText(planned.row, m_itemField);
    case BrandNow:
        return m_items.displayText(planned.row, m_brandField);
    case NewBrand:
        // A change with no brand shows the current brand in the new-brand column.
        return planned.brand ? *planned.brand : m_items.displayText(planned.row, m_brandField);
    case PriceNow:
        return m_items.displayText(planned.row, m_priceField);
    case NewPrice:
        // A new price is formatted with the price field's display format, so it reads like the
        // current price beside it.
        return planned.unitPrice
                   ? Formats::formatFloat(*planned.unitPrice, m_items.schema().field(m_priceField).displayFormat)
                   : m_items.displayText(planned.row, m_priceField);
    default:
        return {};
    }
}

QVariant PlannedChanges::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString headings[ColumnCount] = {QStringLiteral("Item"), QStringLiteral("Marca atual"),
                                                  QStringLiteral("Nova marca"), QStringLiteral("Preço atual"),
                                                  QStringLiteral("Novo preço")};
    // Sections outside the five columns get an empty value.
    return section >= 0 && section < ColumnCount ? QVariant(headings[section]) : QVariant();
}

QTableView* plannedChangesView(const PricePlan& plan, const Table& items, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QStringLiteral("plannedChanges"));
    // The model is parented to the view, so it is deleted together with the view.
    view->setModel(new PlannedChanges(plan, items, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}
