#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "exchange/ExchangeFile.h"
#include "exchange/LineLayouts.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"

#include <algorithm>
#include <optional>

using FuzzSupport::fault;

namespace {

const char* const target = "exchange";

// A layout and the table its lines fill.
struct Pairing {
    const char* name;
    const LineLayout& layout;
    Table& table;
};

QList<Pairing> pairings()
{
    static Table tender(Schemas::tender(), QStringLiteral("tender"));
    static Table items(Schemas::proposalItem(), QStringLiteral("items"));
    static Table supplier(Schemas::supplier(), QStringLiteral("supplier"));
    return {{"tender", LineLayouts::tender(), tender},
            {"item", LineLayouts::item(), items},
            {"proposal", LineLayouts::proposal(), items},
            {"supplier", LineLayouts::supplier(), supplier}};
}

// The line read into an empty table and written out again; none when the line is refused.
std::optional<QString> returnLine(const Pairing& pairing, const QString& line)
{
    pairing.table.close();
    pairing.table.createEmpty();
    try {
        LineLayouts::append(pairing.layout, LineLayouts::read(pairing.layout, line), pairing.table);
    } catch (const AppError&) {
        return std::nullopt;
    }
    return LineLayouts::write(pairing.layout, pairing.table);
}

// A field of a fixed number of characters takes the next field's text too when its own is short,
// so only a layout without one writes each line it read back out unchanged.
bool hasFixedTake(const LineLayout& layout)
{
    return std::any_of(layout.begin(), layout.end(), [](const LayoutField& field) { return field.fixedTake > 0; });
}

// The return file of `written` reads back line for line, and each line is taken again.
void requireReadBack(const Pairing& pairing, const QStringList& written)
{
    const QString path = FuzzSupport::scratchPath(QStringLiteral("retorno.for"));
    QStringList back;
    try {
        ExchangeFile::writeLines(path, written);
        back = ExchangeFile::readLines(path);
    } catch (const AppError& error) {
        fault(target, QStringLiteral("%1: the return file cannot be read back: %2").arg(pairing.name, error.text()));
    }
    if (back.size() != written.size())
        fault(target, QStringLiteral("%1: %2 lines written, %3 read back")
                          .arg(pairing.name)
                          .arg(written.size())
                          .arg(back.size()));
    for (const QString& line : back) {
        const std::optional<QString> again = returnLine(pairing, line);
        if (!again)
            fault(target, QStringLiteral("%1: the written line '%2' is refused").arg(pairing.name, line));
        if (*again != line && !hasFixedTake(pairing.layout))
            fault(target,
                  QStringLiteral("%1: the written line '%2' reads back as '%3'").arg(pairing.name, line, *again));
    }
}

} // namespace

namespace FuzzEntries {

void exchange(QByteArrayView bytes)
{
    FuzzSupport::prepare();
    const QString path = FuzzSupport::scratchPath(QStringLiteral("entrada.for"));
    FuzzSupport::writeBytes(path, bytes);
    QStringList lines;
    try {
        lines = ExchangeFile::readLines(path);
    } catch (const AppError&) {
        return; // refused, as an import refuses it
    }
    for (const Pairing& pairing : pairings()) {
        QStringList written;
        for (const QString& line : lines) {
            if (const std::optional<QString> out = returnLine(pairing, line))
                written.append(*out);
        }
        if (!written.isEmpty())
            requireReadBack(pairing, written);
    }
}

} // namespace FuzzEntries
