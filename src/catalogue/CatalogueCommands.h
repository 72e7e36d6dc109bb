#pragma once

#include <QStringList>

class QTextStream;

// The price catalogue's commands of the command line, for suppliers who script their work: they
// print to `out`, and their faults to `err`, without any window. Each returns the exit status.
namespace CatalogueCommands {

// Reads old return files (files or folders) into the catalogue at `catalogue`; says how many
// tenders and items it took and which files it refused. 1 when nothing could be read or the
// catalogue cannot be opened.
int importHistory(const QString& catalogue, const QStringList& paths, QTextStream& out, QTextStream& err);
// For each item of an item file in the municipality's layout, the suggestion the catalogue makes:
// a heading line, then per item, tab-separated, its number, code and description, the suggested
// brand and unit price (empty when there is none) and the tender, municipality, date
// (yyyy-mm-dd) and score it comes from. 1 when the file cannot be read or the catalogue opened.
int suggest(const QString& catalogue, const QString& itemFile, QTextStream& out, QTextStream& err);

} // namespace CatalogueCommands
