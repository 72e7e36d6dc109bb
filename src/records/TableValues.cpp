// The table's field values: the current row's read and set by field name, any row's as shown.
#include "records/Table.h"

#include "records/DataFileFormat.h"
#include "shared/AppError.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

#include <cmath>

// While editing every read sees the buffer, so values set but not yet posted read back.
const RowValues& Table::currentValues() const
{
    requireOpen();
    if (isEditing())
        return m_buffer;
    return m_cursor >= 0 ? m_rows[m_cursor].values : m_emptyRow;
}

QString Table::textOf(const RowValues& values, int field) const
{
    const QVariant& value = values.at(field);
    // A field with no value reads as empty text whatever its kind.
    if (!value.isValid())
        return {};
    switch (m_schema.field(field).kind) {
    case FieldKind::Float:
        return Formats::formatGeneral(value.toDouble());
    case FieldKind::Date:
        return Formats::formatDate(value.toDate());
    case FieldKind::AutoNumber:
        return QString::number(value.toInt());
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

QString Table::text(QStringView field) const
{
    return textOf(currentValues(), fieldAt(field));
}

double Table::floatValue(QStringView field) const
{
    const int index = fieldAt(field);
    const RowValues& values = currentValues();
    const QVariant& value = values.at(index);
    switch (m_schema.field(index).kind) {
    case FieldKind::Float:
    case FieldKind::AutoNumber:
        // Float and AutoNumber fields give their number, or 0.0 when they have none; texts and
        // dates are read as numbers from their text.
        return value.isValid() ? value.toDouble() : 0.0;
    case FieldKind::Text:
    case FieldKind::Date:
        break;
    }
    return Formats::readNumber(textOf(values, index));
}

QDate Table::dateValue(QStringView field) const
{
    const int index = fieldAt(field);
    const RowValues& values = currentValues();
    // A Date field gives its date, invalid when it has none; another kind's text is read as a
    // date, and empty text gives an invalid date.
    if (m_schema.field(index).kind == FieldKind::Date)
        return values.at(index).toDate();
    const QString text = textOf(values, index);
    return text.isEmpty() ? QDate() : Formats::readDate(text);
}

bool Table::isNull(QStringView field) const
{
    const int index = fieldAt(field);
    return !currentValues().at(index).isValid();
}

QString Table::displayText(QStringView field) const
{
    return displayTextOf(currentValues(), fieldAt(field));
}

QString Table::displayText(int row, int field) const
{
    requireOpen();
    // The cursor row shows the buffer while editing, during an insert too, where the buffer is a
    // new row not yet among the rows.
    return displayTextOf(row == m_cursor && isEditing() ? m_buffer : m_rows.at(row).values, field);
}

const QVariant& Table::postedValue(int row, int field) const
{
    requireOpen();
    return m_rows.at(row).values.at(field);
}

QString Table::displayTextOf(const RowValues& values, int field) const
{
    const FieldDef& def = m_schema.field(field);
    // Only a valid Float with a display format goes through formatFloat; anything else shows as
    // text() reads it.
    if (def.kind != FieldKind::Float || def.displayFormat.isEmpty() || !values.at(field).isValid())
        return textOf(values, field);
    return Formats::formatFloat(values.at(field).toDouble(), def.displayFormat);
}

void Table::setValue(int field, QVariant value)
{
    m_buffer[field] = std::move(value);
    // Any set marks the edit modified, even with the same value, and that makes a move post it.
    m_modified = true;
    noticeField(field);
}

void Table::setText(QStringView field, const QString& value)
{
    requireEditing();
    const int index = fieldAt(field);
    const FieldDef& def = m_schema.field(index);
    // Empty text clears the field for every kind.
    if (value.isEmpty()) {
        setValue(index, QVariant());
        return;
    }
    switch (def.kind) {
    case FieldKind::Text:
        // The text is cut to the field's size in whole characters before it is made storable.
        setValue(index, DataFileFormat::storableText(leftWholeCharacters(value, def.size)));
        break;
    case FieldKind::Float:
        setValue(index, Formats::readNumber(value));
        break;
    case FieldKind::Date:
        setValue(index, Formats::readDate(value));
        break;
    case FieldKind::AutoNumber:
        setValue(index, Formats::readInteger(value));
        break;
    }
}

void Table::setFloat(QStringView field, double value)
{
    requireEditing();
    const int index = fieldAt(field);
    // An infinite or undefined number could not be written to the data file and read back.
    if (!std::isfinite(value))
        throw AppError(Formats::invalidFloatText(Formats::formatGeneral(value)));
    switch (m_schema.field(index).kind) {
    case FieldKind::Float:
        setValue(index, value);
        break;
    case FieldKind::AutoNumber:
        // The conversion truncates toward zero: 7.9 is stored as 7.
        setValue(index, int(value));
        break;
    case FieldKind::Text:
    case FieldKind::Date:
        // Text and Date fields get the number in general form through setText, so a Date field
        // reads that text as a date.
        setText(field, Formats::formatGeneral(value));
        break;
    }
}

void Table::setDate(QStringView field, QDate value)
{
    requireEditing();
    const int index = fieldAt(field);
    if (m_schema.field(index).kind == FieldKind::Date)
        setValue(index, value.isValid() ? QVariant(value) : QVariant());
    else
        setText(field, Formats::formatDate(value));
}
