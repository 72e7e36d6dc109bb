#pragma once

#include "records/Table.h"

#include <QString>
#include <memory>

// Writes a proposal data file of `count` quoted items, as a tender of that size leaves it.
void writeProposalItems(const QString& path, int count);

// A schema folder as the program finds it beside itself: one tender, `items` proposal items of
// that tender and no supplier record.
void writeSampleSchemaFolder(const QString& folder, int items);

// A price for each of `items` items, one a line, as copied from a spreadsheet's column; each
// `run` gives other prices.
QString samplePriceColumn(int items, int run);

// The proposal items of the data file at `path`, saved after every post as the program saves them.
std::unique_ptr<Table> openProposalItems(const QString& path);
