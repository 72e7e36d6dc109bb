#pragma once

#include <QString>

// Money as a proposal letter states it: a whole number of centavos.

// `value` reais rounded to centavos, half away from zero, as it reads to 15 significant digits:
// 0,125 is 13 centavos, and 1,005 is 101 even though its nearest double lies just below it. An
// amount of a trillion reais or more is refused.
qint64 roundedCentavos(double value);
// "1.234,56", with the thousands separator in use.
QString centavosText(qint64 centavos);
