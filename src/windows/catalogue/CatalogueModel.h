#pragma once

#include "catalogue/CatalogueLine.h"

#include <QAbstractTableModel>
#include <QStringList>

// The catalogue's lines a search found, one row each, in the columns the catalogue window shows:
// the price as documents state it, the date as the program writes dates.
class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static const QStringList headings;

    using QAbstractTableModel::QAbstractTableModel;

    void setEntries(QList<CatalogueEntry> entries);
    const QList<CatalogueEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<CatalogueEntry> m_entries;
};
