#pragma once

#include <QString>

// Writes a proposal data file of `count` quoted items, as a tender of that size leaves it.
void writeProposalItems(const QString& path, int count);
