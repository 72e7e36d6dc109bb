#include "TextRoutines.h"

#include <QCoreApplication>

void processRepaintsOnly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString trimTrailingSpaces(QString text, const ProcessPendingEvents& processEvents)
{
    while (!text.isEmpty() && text.back() == u' ') {
        text.chop(1);
        if (processEvents)
            processEvents();
    }
    return text;
}

bool isBlank(const QString& text, const ProcessPendingEvents& processEvents)
{
    return trimTrailingSpaces(text, processEvents).isEmpty();
}

QString stripAccents(QString text)
{
    static const QString accented = QStringLiteral(u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª");
    static const QString plain = QStringLiteral(u"aaeouaoaeioucuAAEOUAOAEIOUCU..");
    for (QChar& c : text) {
        if (c.unicode() < u'ª')
            continue;
        const qsizetype at = accented.indexOf(c);
        if (at >= 0)
            c = plain.at(at);
    }
    return text;
}

QString leftWholeCharacters(QStringView text, qsizetype size)
{
    QStringView left = text.left(size);
    if (left.size() < text.size() && !left.isEmpty() && left.back().isHighSurrogate())
        left.chop(1);
    return left.toString();
}

QString leftWholeCharacters(const QString& text, qsizetype size)
{
    return text.size() <= size ? text : leftWholeCharacters(QStringView(text), size);
}
