/*
 * Fuzzes the text conversions for numbers, integers and dates. The input is read as UTF-8 and
 * tried by each reader, and any value read is rendered again and must read back. An input of
 * exactly eight bytes is also taken as the raw bits of a double. A refusal through AppError only
 * means "no value", while a mismatch calls fault, which aborts. prepare runs first so that the
 * process formats are fixed before any conversion.
 */
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "records/Schemas.h"
#include "shared/AppError.h"
#include "shared/Formats.h"

#include <cmath>
#include <cstring>
#include <optional>

using FuzzSupport::fault;

namespace {

const char* const target = "formats";

// Turns a reader that throws AppError into an optional of its result type. Any other exception
// still propagates.
template <typename Read> auto attempt(Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// A finite number keeps its bits through its stored text, and its general and displayed texts
// read back.
void requireNumberTexts(double value)
{
    const QString stored = Formats::storedNumber(value);
    const std::optional<double> back = Formats::parseStoredNumber(stored);
    // The value is compared through sameValue, so 0.0 and -0.0 count as equal.
    if (!back || !FuzzSupport::sameValue(*back, value))
        fault(target, QStringLiteral("stored text '%1' does not read back").arg(stored));
    const QString general = Formats::formatGeneral(value);
    const std::optional<double> read = attempt([&] { return Formats::readNumber(general); });
    // The general text need not keep the exact bits. It only has to produce the same general text
    // again, so rounding in it is allowed.
    if (!read || Formats::formatGeneral(*read) != general)
        fault(target, QStringLiteral("general text '%1' of %2 does not read back").arg(general, stored));
    // Text shown with the price and quantity masks only has to be readable once thousands
    // separators are removed. The value it reads is not compared.
    for (QStringView mask : {Schemas::priceFormat, Schemas::quantityFormat}) {
        const QString shown = Formats::formatFloat(value, mask);
        if (!attempt([&] { return Formats::readNumber(Formats::withoutThousandsSeparators(shown)); }))
            fault(target, QStringLiteral("shown text '%1' of %2 cannot be typed back").arg(shown, stored));
    }
}

void checkText(const QString& text)
{
    if (const std::optional<double> number = attempt([&] { return Formats::readNumber(text); }))
        requireNumberTexts(*number);
    if (const std::optional<double> number = Formats::parseStoredNumber(text))
        requireNumberTexts(*number);
    // The result is discarded. This call is only exercised, so that a crash or an exception other
    // than AppError shows up.
    attempt([&] { return Formats::readNumber(Formats::withoutThousandsSeparators(text)); });
    if (const std::optional<int> integer = attempt([&] { return Formats::readInteger(text); })) {
        // The comparison is between optionals, so a refusal (nullopt) of the integer's own decimal
        // text also counts as a mismatch.
        if (attempt([&] { return Formats::readInteger(QString::number(*integer)); }) != integer)
            fault(target, QStringLiteral("integer %1 does not read back").arg(*integer));
    }
    if (const std::optional<QDate> date = attempt([&] { return Formats::readDate(text); })) {
        const QString shown = Formats::formatDate(*date);
        if (attempt([&] { return Formats::readDate(shown); }) != date)
            fault(target, QStringLiteral("date text '%1' does not read back").arg(shown));
    }
}

} // namespace

namespace FuzzEntries {

void formats(QByteArrayView bytes)
{
    FuzzSupport::prepare();
    checkText(QString::fromUtf8(bytes));
    // NaN and infinities are skipped, since their texts are not checked here.
    if (bytes.size() == sizeof(double)) {
        double value = 0;
        // memcpy reads the bytes as a double without relying on the input buffer's alignment.
        std::memcpy(&value, bytes.data(), sizeof value);
        if (std::isfinite(value))
            requireNumberTexts(value);
    }
}

} // namespace FuzzEntries
