#pragma once

#include <QString>

// An amount of money written out in Brazilian Portuguese, as a proposal states its value
// ("valor por extenso"): 123456789 centavos are "um milhão, duzentos e trinta e quatro mil,
// quinhentos e sessenta e sete reais e oitenta e nove centavos". From 0 up to
// 999.999.999.999,99; any other amount is refused.
QString moneyInWords(qint64 centavos);
