#pragma once

#include <QStringView>

// The names of the fields the program's own code reads and writes, as the data files, the
// exchange layouts and the controls name them. A tender and its items share NUM_PREGAO.
namespace Field {

// The tender (pregao) and the proposal items (itens)
inline constexpr QStringView tenderNumber = u"NUM_PREGAO";
// The tender
inline constexpr QStringView tenderDate = u"DATA";
inline constexpr QStringView municipality = u"PREFEITURA";
inline constexpr QStringView municipalityCnpj = u"CNPJ_PREF";
// The proposal items
inline constexpr QStringView itemNumber = u"Nitem";
inline constexpr QStringView itemCode = u"CODITEM";
inline constexpr QStringView description = u"DESCRICAO";
inline constexpr QStringView unit = u"UNIDADE";
inline constexpr QStringView quantity = u"QTD";
inline constexpr QStringView brand = u"MARCA";
inline constexpr QStringView unitPrice = u"PR_UNITA";
inline constexpr QStringView totalPrice = u"PR_TOTAL";
inline constexpr QStringView status = u"STATUS";
// The supplier (Fornecedor)
inline constexpr QStringView supplierTenderNumber = u"Num_pregao";
inline constexpr QStringView personType = u"Pessoa";
inline constexpr QStringView cnpj = u"CNPJ";
inline constexpr QStringView cpf = u"CPF";

} // namespace Field
