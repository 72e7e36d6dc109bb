#pragma once

#include "records/RecordSchema.h"

// The schemas of the three tables the program keeps.
namespace Schemas {

inline constexpr QStringView priceFormat = u"###,###,##0.0000";
inline constexpr QStringView quantityFormat = u"###,###,##0.00";
inline constexpr QStringView cpfMask = u"999.999.999-99;1;_";
// "9" a digit, "A" a letter or a digit (the CNPJ's root and branch may hold capitals), other
// characters literals kept in the value; after ";1;" the character that shows an untyped position.
inline constexpr QStringView cnpjMask = u"AA.AAA.AAA/AAAA-99;1;_";
inline constexpr QStringView cepMask = u"99.999-999;1;_";

// IBpregao: one row per tender, kept in the order rows were loaded and added.
const RecordSchema& tender();
// IBProposta: one row per item of a tender, always in Nitem order (index Nitemidx).
const RecordSchema& proposalItem();
// IBFornecedor: the supplier's company data for a tender.
const RecordSchema& supplier();

} // namespace Schemas
