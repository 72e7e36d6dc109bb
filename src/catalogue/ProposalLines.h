#pragma once

#include "catalogue/CatalogueLine.h"
#include "records/RowValues.h"

#include <QList>

class RecordSchema;
class Table;

// The proposal items as the price catalogue knows them, each with its tender's municipality,
// CNPJ and date from the tender table.
namespace ProposalLines {

// The catalogue line of a proposal item with the values `values` (in the items' `schema`).
CatalogueLine lineOf(const Table& tenders, const RecordSchema& schema, const RowValues& values);
// The proposal item in table row `row`, as the catalogue looks for its product.
CatalogueItem itemOf(const Table& tenders, const Table& items, int row);
// Every proposal item, in table order.
QList<CatalogueItem> itemsOf(const Table& tenders, const Table& items);

} // namespace ProposalLines
