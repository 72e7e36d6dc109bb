/*
 * Defines three table schemas, each built on its first call as a function-local static and handed
 * out by reference, so every caller shares one RecordSchema. Two local helpers build the text and
 * float fields; the date and auto-number fields are written out in full. The order of each list
 * fixes the positions that fieldIndex, indexField and autoNumberField return.
 */
#include "Records.h"

namespace Records {
namespace {

// A text field of at most `size` characters, with an optional label and edit mask and no display
// format; RowReader cuts longer text read from a file to this size.
FieldDef text(const char* name, int size, const QString& label = {}, const QString& editMask = {})
{
    return FieldDef{QString::fromLatin1(name), FieldKind::Text, size, label, {}, editMask};
}

// A float field has size 0 and no label or mask; only its display format is set.
FieldDef number(const char* name, const QString& displayFormat)
{
    return FieldDef{QString::fromLatin1(name), FieldKind::Float, 0, {}, displayFormat, {}};
}

} // namespace

const RecordSchema& tender()
{
    // The static is initialised once, even when first calls run at the same time, and the returned
    // reference stays valid until exit. No index is named, so indexField() is -1 and rows keep the
    // order they were added.
    static const RecordSchema schema(
        QStringLiteral("pregao"), QStringLiteral("pregao.xml"),
        {
            text("NUM_PREGAO", 15, QStringLiteral("Nº Pregão")),
            FieldDef{QStringLiteral("DATA"), FieldKind::Date, 0, QStringLiteral("Data"), {}, {}},
            text("PREFEITURA", 50, QStringLiteral("Prefeitura")),
            text("CNPJ_PREF", 18, QStringLiteral("CNPJ")),
            text("prazo_proposta", 15),
        });
    return schema;
}

const RecordSchema& proposalItem()
{
    // The index Nitemidx is on Nitem, the first field, so the constructor resolves indexField() to
    // 0 and rows are kept in Nitem's text order.
    static const RecordSchema schema(QStringLiteral("itens"), QStringLiteral("itens.xml"),
                                     {
                                         text("Nitem", 15),
                                         text("NUM_PREGAO", 15),
                                         text("CODITEM", 6),
                                         text("DESCRICAO", 255),
                                         text("MARCA", 255),
                                         number("PR_UNITA", priceFormat.toString()),
                                         number("PERC", priceFormat.toString()),
                                         number("PR_TOTAL", priceFormat.toString()),
                                         text("STATUS", 15),
                                         number("QTD", quantityFormat.toString()),
                                         text("UNIDADE", 255),
                                     },
                                     QStringLiteral("Nitemidx"), QStringLiteral("Nitem"));
    return schema;
}

const RecordSchema& supplier()
{
    // codigo stands first and is the only AutoNumber field, so autoNumberField() is 0; no index is
    // named, so indexField() is -1.
    static const RecordSchema schema(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor.xml"),
                                     {
                                         FieldDef{QStringLiteral("codigo"), FieldKind::AutoNumber, 0, {}, {}, {}},
                                         text("Num_pregao", 15),
                                         text("Tipo_doc", 4),
                                         text("Pessoa", 1),
                                         text("CPF", 14, {}, cpfMask.toString()),
                                         text("CNPJ", 18, {}, cnpjMask.toString()),
                                         text("RAZAO", 80),
                                         text("REPRESENTANTE", 30),
                                         text("CPF_RPR", 14, {}, cpfMask.toString()),
                                         text("RG", 14),
                                         text("Empresa", 50),
                                         text("cep", 10, {}, cepMask.toString()),
                                         text("Endereco", 60),
                                         text("Bairro", 50),
                                         text("UF", 2),
                                         text("Municipio", 80),
                                         text("Email_fornecedor", 100),
                                         text("Email_Representante", 100),
                                     });
    return schema;
}

} // namespace Records
