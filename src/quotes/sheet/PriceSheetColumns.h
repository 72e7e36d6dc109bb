#pragma once

#include "records/FieldNames.h"

#include <QStringList>

// The columns of a price sheet, named as the proposal item's fields so that a sheet's header row
// says where each value goes.
namespace PriceSheetColumns {

inline const QString tender = Field::tenderNumber.toString();
inline const QString item = Field::itemNumber.toString();
inline const QString code = Field::itemCode.toString();
inline const QString description = Field::description.toString();
inline const QString unit = Field::unit.toString();
inline const QString quantity = Field::quantity.toString();
inline const QString brand = Field::brand.toString();
inline const QString unitPrice = Field::unitPrice.toString();

// In the order the exported sheet has them; the supplier fills in the last two.
inline const QStringList all{tender, item, code, description, unit, quantity, brand, unitPrice};

} // namespace PriceSheetColumns
