/*
 * Builds the shared part of the return-file names from a tender number and a municipality,
 * replacing the characters a file name cannot hold.
 */
#include "exchange/ReturnNameBase.h"

#include "shared/TextRoutines.h"

namespace {

QString safeFileName(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'_';
    }
    return name;
}

} // namespace

QString returnNameBase(const QString& tenderNumber, const QString& municipality)
{
    const qsizetype slash = tenderNumber.indexOf(u'/');
    const QString number =
        slash < 0 ? u'_' + tenderNumber
                  : tenderNumber.left(slash) + u'_' + leftWholeCharacters(QStringView(tenderNumber).mid(slash + 1), 15);
    return safeFileName(number + municipality);
}
