/*
 * Describes how each kind of exchange line maps to record fields, and converts between lines and
 * table rows. read walks a line with LineCursor, taking one piece per layout field and converting
 * it by that field's Conversion. append puts those values into a new row, choosing the setter by
 * each value's type. write goes the other way, formatting numbers and cleaning texts before
 * joining them with "|". The layouts are static and returned by reference, so the pointer a
 * CheckedFile keeps to one stays valid.
 */
#include "exchange/LineLayouts.h"

#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

#include <QDate>

namespace LineLayouts {
namespace {

using Conversion = LayoutField::Conversion;

LayoutField text(const char* name, int fixedTake = 0)
{
    return {QString::fromLatin1(name), Conversion::Text, fixedTake};
}

LayoutField stripped(const char* name, int fixedTake = 0)
{
    return {QString::fromLatin1(name), Conversion::StrippedText, fixedTake};
}

LayoutField number(const char* name)
{
    return {QString::fromLatin1(name), Conversion::Number, 0};
}

// What is left of a line, consumed field by field from the left.
class LineCursor {
public:
    explicit LineCursor(QStringView line) : m_rest(line) {}

    // A field without a fixed take is the text before the next "|"; a fixed take reads that many
    // whole characters. In both cases the rest then moves past the next "|". With rest "ab|cd",
    // take(0) gives "ab" and leaves "cd". On "cd" no "|" is found, so take(0) gives an empty text
    // and the rest stays "cd".
    QString take(int fixedTake)
    {
        const qsizetype separator = m_rest.indexOf(u'|') + 1; // 0 when there is none
        const QString value = fixedTake > 0 ? leftWholeCharacters(m_rest, fixedTake)
                                            : (separator <= 1 ? QString() : m_rest.left(separator - 1).toString());
        m_rest = m_rest.sliced(separator);
        return value;
    }

private:
    QStringView m_rest;
};

QVariant convert(const QString& text, Conversion conversion)
{
    switch (conversion) {
    case Conversion::Number:
        return Formats::readNumber(text);
    case Conversion::Date:
        return Formats::readDate(text);
    case Conversion::StrippedText:
        return stripAccents(text);
    case Conversion::Text:
        break;
    }
    return text;
}

// A text as it can stand in a line: a line break would end the record, and a "|" in a field
// read up to its separator would shift every later field. A fixed take reads "|" back whole.
QString writableText(QString text, const LayoutField& field)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (field.fixedTake == 0)
        text.replace(u'|', u'/');
    return text;
}

} // namespace

const LineLayout& tender()
{
    // Every layout ends on a field with a fixed take. That field is read even though write ends
    // lines without a "|".
    static const LineLayout layout{text("NUM_PREGAO"),
                                   {Field::tenderDate.toString(), Conversion::Date, 0},
                                   text("PREFEITURA"),
                                   text("CNPJ_PREF", 18),
                                   text("prazo_proposta", 15)};
    return layout;
}

const LineLayout& item()
{
    static const LineLayout layout{text("NUM_PREGAO"), text("Nitem"), text("CODITEM"),         stripped("DESCRICAO"),
                                   stripped("MARCA"),  number("QTD"), stripped("UNIDADE", 100)};
    return layout;
}

const LineLayout& proposal()
{
    static const LineLayout layout{text("NUM_PREGAO"), text("Nitem"),      text("CODITEM"),     stripped("DESCRICAO"),
                                   stripped("MARCA"),  number("QTD"),      stripped("UNIDADE"), number("PR_UNITA"),
                                   number("PR_TOTAL"), text("STATUS", 100)};
    return layout;
}

const LineLayout& supplier()
{
    static const LineLayout layout{text("Num_pregao"), text("Pessoa"), text("CPF"),
                                   text("CNPJ"),       text("RAZAO"),  text("REPRESENTANTE"),
                                   text("CPF_RPR"),    text("RG"),     text("Empresa", 100)};
    return layout;
}

LineValues read(const LineLayout& layout, const QString& line)
{
    LineCursor cursor(line);
    LineValues values;
    values.reserve(layout.size());
    // A short line still yields one value per layout field: once the "|" separators run out, the
    // remaining fields without a fixed take get empty text.
    for (const LayoutField& field : layout)
        values.append(convert(cursor.take(field.fixedTake), field.conversion));
    return values;
}

void append(const LineLayout& layout, const LineValues& values, Table& table)
{
    table.insert();
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QVariant& value = values.at(i);
        // The setter follows the value's type, not the layout: doubles go in as floats, dates as
        // dates, and anything else as text.
        if (value.typeId() == QMetaType::Double)
            table.setFloat(layout[i].name, value.toDouble());
        else if (value.typeId() == QMetaType::QDate)
            table.setDate(layout[i].name, value.toDate());
        else
            table.setText(layout[i].name, value.toString());
    }
    table.post();
}

QString write(const LineLayout& layout, const Table& table)
{
    QStringList fields;
    fields.reserve(layout.size());
    for (const LayoutField& field : layout) {
        // Number fields are formatted from the row's float value. Every other field, dates
        // included, goes out as the row's text.
        fields.append(field.conversion == Conversion::Number ? Formats::formatGeneral(table.floatValue(field.name))
                                                             : writableText(table.text(field.name), field));
    }
    return fields.join(u'|');
}

} // namespace LineLayouts
