#pragma once

#include "report/ReportDefinition.h"

// The proposals report: per tender its row, then every proposal item with its subtotal, and the
// total. A4 landscape, 10 mm margins.
ReportDefinition proposalsReport(Table& tenders, Table& items);
