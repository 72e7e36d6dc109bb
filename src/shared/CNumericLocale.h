#pragma once

#include <locale.h>

// While it lives, the C library formats and reads numbers on this thread as in the "C" locale
// (a full stop before the decimals, no grouping), whatever the user's locale. Qt sets the C
// library's locale from the environment at start, so a library that writes numbers with printf
// for another program (libxlsxwriter's cell values and column widths) would otherwise write
// "50,5" on a Brazilian system.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_cNumbers;
    locale_t m_previous;
};
