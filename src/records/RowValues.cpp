/*
 * Hashes a row's values in field order, so that a value moved to another field usually changes the
 * hash.
 */
#include "RowValues.h"

#include <QDate>
#include <QHash>

namespace {

size_t hashValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return qHash(value.toString());
    case QMetaType::Double:
        return qHash(value.toDouble());
    case QMetaType::QDate:
        return qHash(value.toDate().toJulianDay());
    case QMetaType::Int:
        return qHash(value.toInt());
    // An invalid value and any other type add 0, still mixed in by position.
    default:
        return 0;
    }
}

} // namespace

size_t hashRow(const RowValues& row)
{
    size_t seed = 0;
    for (const QVariant& value : row)
        seed = qHashMulti(seed, hashValue(value));
    return seed;
}
