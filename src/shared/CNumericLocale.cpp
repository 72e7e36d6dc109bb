/*
 * Puts a C-numeric copy of the global locale on this thread; the destructor restores the previous
 * one.
 */
#include "shared/CNumericLocale.h"

CNumericLocale::CNumericLocale()
    : m_cNumbers(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))), m_previous(uselocale(m_cNumbers))
{
}

CNumericLocale::~CNumericLocale()
{
    uselocale(m_previous);
    if (m_cNumbers)
        freelocale(m_cNumbers);
}
