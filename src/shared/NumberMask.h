#pragma once

#include <QStringView>

// A float display mask such as "###,###,##0.0000" or ",0.00": "0" is a digit always shown,
// "#" a digit shown only when needed, "," anywhere before the point asks for grouped thousands.
struct NumberMask {
    bool grouped = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;

    static NumberMask parse(QStringView mask);
};
