#pragma once

#include <QAbstractTableModel>

struct PricePlan;
class QTableView;
class QWidget;
class Table;

// The changes a price sheet plans, one line per item: the item, its brand and unit price now and
// as the sheet has them. Read from the plan and the items as the view asks, so that a sheet of
// many thousand lines costs nothing before it is scrolled.
class PlannedChanges : public QAbstractTableModel {
    Q_OBJECT

public:
    PlannedChanges(const PricePlan& plan, const Table& items, QObject* parent = nullptr);
    // The plan's changes were changed in place.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int change, int column) const;

    const PricePlan& m_plan;
    const Table& m_items;
    const int m_itemField;
    const int m_brandField;
    const int m_priceField;
};

// A table of the changes `plan` holds, one row each, read only.
QTableView* plannedChangesView(const PricePlan& plan, const Table& items, QWidget* parent);
