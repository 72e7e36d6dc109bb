#pragma once

#include "Table.h"

#include <QString>
#include <memory>

// Writes a proposal data file of `count` quoted items, as a tender of that size leaves it.
void writeProposalItems(const QString& path, int count);

// A schema folder as the program finds it beside itself: one tender, `items` proposal items of
// that tender and no supplier record.
void writeSampleSchemaFolder(const QString& folder, int items);

// The proposal items of the data file at `path`, saved after every post as the program saves them.
std::unique_ptr<Table> openProposalItems(const QString& path);
