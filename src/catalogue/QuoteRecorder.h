#pragma once

#include "catalogue/CatalogueLine.h"
#include "records/RowValues.h"

#include <QObject>
#include <functional>

class PriceCatalogue;
class Table;

// Keeps the price catalogue following the proposal items: an item posted "COTOU" with a price
// replaces its tender's line for that item; one posted otherwise (not quoted, no price) removes
// it. Work over many items at once (a paste and its undo, a price sheet) is written as one
// transaction when it ends. A catalogue that cannot be written is reported once, and the items
// go on being quoted without it.
class QuoteRecorder : public QObject {
    Q_OBJECT

public:
    using Failure = std::function<void(const QString& error)>;

    QuoteRecorder(Table& tenders, Table& items, PriceCatalogue& catalogue, Failure failure, QObject* parent = nullptr);

private:
    void note(const RowValues& values);
    void write();
    CatalogueLine lineOf(const RowValues& values) const;

    Table& m_tenders;
    Table& m_items;
    PriceCatalogue& m_catalogue;
    Failure m_failure;
    QList<CatalogueLine> m_recorded;
    QList<CatalogueLine> m_removed;
    bool m_failed = false;
};
