#include "shared/TextRoutines.h"

#include "shared/Windows1252.h"

#include <QCoreApplication>
#include <algorithm>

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
    // Texts without accents are kept as they are, without a copy.
    const auto unaccented = [](QChar c) { return c.unicode() < u'ª'; };
    for (qsizetype i = std::find_if_not(text.cbegin(), text.cend(), unaccented) - text.cbegin(); i < text.size(); ++i) {
        const qsizetype at = unaccented(text.at(i)) ? -1 : accented.indexOf(text.at(i));
        if (at >= 0)
            text[i] = plain.at(at);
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

// Letter by letter, and only into a capital the exchange files' code page holds: "ß" stays (it
// would become "SS"), and so does "µ" (its capital is Greek).
QString inCapitals(QString text)
{
    for (QChar& c : text) {
        const QChar capital = c.toUpper();
        if (capital != c && Windows1252::encode(QStringView(&capital, 1)) != "?")
            c = capital;
    }
    return text;
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits that starts at `at`, without its leading zeros; `at` moves past the run.
QStringView digitRun(QStringView text, qsizetype& at)
{
    while (at < text.size() && text[at] == u'0')
        ++at;
    const qsizetype start = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return text.mid(start, at - start);
}

} // namespace

bool naturalLess(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const QStringView x = digitRun(a, i);
            const QStringView y = digitRun(b, j);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int order = x.compare(y); order != 0)
                return order < 0;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}
