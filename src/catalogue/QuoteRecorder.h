#pragma once

#include "catalogue/CatalogueLine.h"
#include "records/RowValues.h"

#include <QObject>

class CatalogueWriter;
class Table;

// Keeps the price catalogue following the proposal items: an item posted "COTOU" with a price
// replaces its tender's line for that item; one posted otherwise (not quoted, no price) removes
// it. Work over many items at once (a paste and its undo, a price sheet) is written as one
// transaction when it ends; work the tables put back (a batch cut short) is not written. The
// writer writes on its own thread, so that quoting never waits for the catalogue.
class QuoteRecorder : public QObject {
    Q_OBJECT

public:
    QuoteRecorder(Table& tenders, Table& items, CatalogueWriter& writer, QObject* parent = nullptr);

private:
    void note(const RowValues& values);
    void write();

    Table& m_tenders;
    Table& m_items;
    CatalogueWriter& m_writer;
    QList<CatalogueLine> m_recorded;
    QList<CatalogueLine> m_removed;
};
