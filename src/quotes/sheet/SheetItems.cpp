#include "SheetItems.h"

#include "ControlsSuspended.h"
#include "WorkProgress.h"

namespace {

std::optional<double> number(const Table& items, QStringView field)
{
    if (items.isNull(field))
        return std::nullopt;
    return items.floatValue(field);
}

} // namespace

QList<SheetItem> sheetItems(Table& items)
{
    const ControlsSuspended suspended({&items});
    const int current = items.currentIndex();
    QList<SheetItem> rows;
    rows.reserve(items.recordCount());
    for (items.first(); !items.eof(); items.next()) {
        rows.append({items.text(u"NUM_PREGAO"), items.text(u"Nitem"), items.text(u"CODITEM"), items.text(u"DESCRICAO"),
                     items.text(u"UNIDADE"), number(items, u"QTD"), items.text(u"MARCA"), number(items, u"PR_UNITA")});
        WorkProgress::report(QStringLiteral("Lendo os itens"), rows.size(), items.recordCount());
    }
    if (current >= 0)
        items.moveTo(current);
    return rows;
}
