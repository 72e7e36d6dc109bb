/*
 * Defines three table schemas. Field names come from the Field constants where one exists and from
 * literals elsewhere. Each schema is a function-local static built on its first call and shared by
 * reference. The helpers take QStringView, so both the constants and u"" literals fit.
 */
#include "records/Schemas.h"

#include "records/FieldNames.h"

namespace Schemas {
namespace {

// toString copies the name into the FieldDef, so the view only has to last through the call. The
// field has no display format; the label and edit mask are optional.
FieldDef text(QStringView name, int size, const QString& label = {}, const QString& editMask = {})
{
    return FieldDef{name.toString(), FieldKind::Text, size, label, {}, editMask};
}

// A float field has size 0 and no label or mask; only its display format is set.
FieldDef number(QStringView name, const QString& displayFormat)
{
    return FieldDef{name.toString(), FieldKind::Float, 0, {}, displayFormat, {}};
}

} // namespace

const RecordSchema& tender()
{
    // No index is named, so indexField() stays -1 and rows keep the order they were added. The
    // date field is built in full because neither helper makes a Date field. The static is
    // initialised once, even when first calls run at the same time.
    static const RecordSchema schema(
        QStringLiteral("pregao"), QStringLiteral("pregao.xml"),
        {
            text(Field::tenderNumber, 15, QStringLiteral("Nº Pregão")),
            FieldDef{Field::tenderDate.toString(), FieldKind::Date, 0, QStringLiteral("Data"), {}, {}},
            text(Field::municipality, 50, QStringLiteral("Prefeitura")),
            text(Field::municipalityCnpj, 18, QStringLiteral("CNPJ")),
            text(u"prazo_proposta", 15),
        });
    return schema;
}

const RecordSchema& proposalItem()
{
    // The index field comes from the same constant as the first field's name, so the first, exact
    // pass of fieldIndex resolves it to position 0.
    static const RecordSchema schema(QStringLiteral("itens"), QStringLiteral("itens.xml"),
                                     {
                                         text(Field::itemNumber, 15),
                                         text(Field::tenderNumber, 15),
                                         text(Field::itemCode, 6),
                                         text(Field::description, 255),
                                         text(Field::brand, 255),
                                         number(Field::unitPrice, priceFormat.toString()),
                                         number(u"PERC", priceFormat.toString()),
                                         number(Field::totalPrice, priceFormat.toString()),
                                         text(Field::status, 15),
                                         number(Field::quantity, quantityFormat.toString()),
                                         text(Field::unit, 255),
                                     },
                                     QStringLiteral("Nitemidx"), Field::itemNumber.toString());
    return schema;
}

const RecordSchema& supplier()
{
    // codigo stands first and is the only AutoNumber field, so autoNumberField() is 0. No index is
    // named, so rows keep the order they were added.
    static const RecordSchema schema(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor.xml"),
                                     {
                                         FieldDef{QStringLiteral("codigo"), FieldKind::AutoNumber, 0, {}, {}, {}},
                                         text(Field::supplierTenderNumber, 15),
                                         text(u"Tipo_doc", 4),
                                         text(Field::personType, 1),
                                         text(Field::cpf, 14, {}, cpfMask.toString()),
                                         text(Field::cnpj, 18, {}, cnpjMask.toString()),
                                         text(u"RAZAO", 80),
                                         text(u"REPRESENTANTE", 30),
                                         text(u"CPF_RPR", 14, {}, cpfMask.toString()),
                                         text(u"RG", 14),
                                         text(u"Empresa", 50),
                                         text(u"cep", 10, {}, cepMask.toString()),
                                         text(u"Endereco", 60),
                                         text(u"Bairro", 50),
                                         text(u"UF", 2),
                                         text(u"Municipio", 80),
                                         text(u"Email_fornecedor", 100),
                                         text(u"Email_Representante", 100),
                                     });
    return schema;
}

} // namespace Schemas
