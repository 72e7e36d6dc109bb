#include "windows/grid/TypedCell.h"

#include "quotes/ItemQuote.h"
#include "records/Table.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

namespace TypedCell {
namespace {

// The text the field is given; a price the field could not take, or whose total could not be
// held, is refused here.
QString fieldText(const Table& items, int field, const QString& typed)
{
    if (items.schema().field(field).kind != FieldKind::Float)
        return inCapitals(typed);
    const QString number = Formats::withoutThousandsSeparators(typed);
    if (number.trimmed().isEmpty())
        return {};
    ItemQuote::checkUnitPrice(items, QuoteRules::PriceRoute::Typed, Formats::readNumber(number), typed);
    return number;
}

} // namespace

void write(Table& items, int row, int field, const QString& typed)
{
    items.moveTo(row);
    const QString text = fieldText(items, field, typed);
    items.edit();
    items.setText(items.schema().field(field).name, text);
    ItemQuote::apply(items, ItemQuote::Change{});
    items.post();
}

} // namespace TypedCell
