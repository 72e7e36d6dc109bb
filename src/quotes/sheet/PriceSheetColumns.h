#pragma once

#include <QStringList>

// The columns of a price sheet, named as the proposal item's fields so that a sheet's header row
// says where each value goes.
namespace PriceSheetColumns {

inline const QString tender = QStringLiteral("NUM_PREGAO");
inline const QString item = QStringLiteral("Nitem");
inline const QString code = QStringLiteral("CODITEM");
inline const QString description = QStringLiteral("DESCRICAO");
inline const QString unit = QStringLiteral("UNIDADE");
inline const QString quantity = QStringLiteral("QTD");
inline const QString brand = QStringLiteral("MARCA");
inline const QString unitPrice = QStringLiteral("PR_UNITA");

// In the order the exported sheet has them; the supplier fills in the last two.
inline const QStringList all{tender, item, code, description, unit, quantity, brand, unitPrice};

} // namespace PriceSheetColumns
