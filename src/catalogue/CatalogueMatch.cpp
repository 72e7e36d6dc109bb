/*
 * Tells whether two stems count as one word: equal, or one a shortened form.
 */
#include "catalogue/CatalogueMatch.h"

namespace CatalogueMatch {

bool sameWord(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString& shorter = a.size() < b.size() ? a : b;
    const QString& longer = a.size() < b.size() ? b : a;
    if (shorter.endsWith(u'.'))
        return !longer.endsWith(u'.') && longer.startsWith(QStringView(shorter).chopped(1));
    // CLIP matches CLIPS; CL matches nothing.
    return shorter.size() >= 3 && shorter.size() <= 4 && longer.size() >= 5 && longer.startsWith(shorter);
}

} // namespace CatalogueMatch
