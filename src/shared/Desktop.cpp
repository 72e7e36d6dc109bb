/*
 * Builds the error box's text: withFullStop adds the closing full stop, then comes either the
 * advice line from Formats or the caller's own line.
 */
#include "shared/Desktop.h"

#include "shared/Formats.h"

namespace {

QString withFullStop(const QString& text)
{
    // '!', ')' and '.' itself have codes at or below that of '.', so "Pronto!" and "Feito." stay
    // as they are while "Falhou" becomes "Falhou.".
    if (!text.isEmpty() && text.back() > u'.')
        return text + u'.';
    return text;
}

} // namespace

QString errorBoxText(const QString& text)
{
    const QString advice = Formats::conversionAdvice(text);
    return advice.isEmpty() ? withFullStop(text) : withFullStop(text) + u'\n' + advice;
}

QString withFollowingLine(const QString& text, const QString& line)
{
    return withFullStop(text) + u'\n' + line;
}
