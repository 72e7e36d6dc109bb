#pragma once

#include "RecordSchema.h"

// The three records the program keeps.
namespace Records {

inline constexpr QStringView priceFormat = u"###,###,##0.0000";
inline constexpr QStringView quantityFormat = u"###,###,##0.00";
inline constexpr QStringView cpfMask = u"999.999.999-99;1;_";
inline constexpr QStringView cnpjMask = u"99.999.999/9999-99;1;_";
inline constexpr QStringView cepMask = u"99.999-999;1;_";

// IBpregao: one row per tender, kept in the order rows were loaded and added.
const RecordSchema& tender();
// IBProposta: one row per item of a tender, always in Nitem order (index Nitemidx).
const RecordSchema& proposalItem();
// IBFornecedor: the supplier's company data for a tender.
const RecordSchema& supplier();

} // namespace Records
