#pragma once

#include "catalogue/CatalogueLine.h"

#include <QList>

// Writes the lines to an .xlsx workbook under the catalogue window's headings: the unit price a
// number in the program's price format, the date a date.
void writeCatalogueSheet(const QList<CatalogueEntry>& entries, const QString& path);
