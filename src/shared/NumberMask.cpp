/*
 * Parses a mask by counting characters on either side of the first ".": "###,###,##0.00##" gives
 * grouping, one integer digit, and two to four decimals.
 */
#include "shared/NumberMask.h"

NumberMask NumberMask::parse(QStringView mask)
{
    NumberMask result;
    const qsizetype point = mask.indexOf(u'.');
    const QStringView integerPart = point < 0 ? mask : mask.left(point);
    const QStringView fractionPart = point < 0 ? QStringView() : mask.mid(point + 1);
    result.grouped = integerPart.contains(u',');
    result.minIntegerDigits = int(integerPart.count(u'0'));
    result.minDecimals = int(fractionPart.count(u'0'));
    result.maxDecimals = result.minDecimals + int(fractionPart.count(u'#'));
    return result;
}
