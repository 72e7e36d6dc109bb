#include "shared/Desktop.h"

QString errorBoxText(const QString& text)
{
    if (!text.isEmpty() && text.back() > u'.')
        return text + u'.';
    return text;
}

QString withFollowingLine(const QString& text, const QString& line)
{
    return errorBoxText(text) + u'\n' + line;
}
