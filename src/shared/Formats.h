#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <string_view>

// Every conversion between numbers or dates and text, with the formats the program fixes for
// the whole process: decimal comma, "dd/mm/yyyy", and the system's thousands separator.
namespace Formats {

inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar dateSeparator = u'/';

// Fixes the thousands separator from the system's settings. Call once at start-up.
void applyProcessFormats(const QLocale& system = QLocale::system());
// The system's separator, unless it is the decimal comma itself: then grouped numbers could
// not be read back, and the full stop is used instead.
QString thousandsSeparatorFor(const QLocale& system);
QString thousandsSeparator();

// A float through a display mask such as "###,###,##0.0000", rounded half away from zero.
QString formatFloat(double value, QStringView mask);
// The general form of the exchange files: 15 significant digits, exponent form when tiny or huge.
QString formatGeneral(double value);
// A count with the thousands separator: "10.000".
QString formatCount(qint64 value);

// Numbers as the data files store them: the shortest C-notation text that reads back exactly.
QString storedNumber(double value);
// storedNumber's text written to `out`, which has room for storedNumberRoom characters; its length.
constexpr int storedNumberRoom = 32;
int writeStoredNumber(double value, char* out);
std::optional<double> parseStoredNumber(QStringView text);
std::optional<double> parseStoredNumber(std::string_view text);

// Reads "[spaces][sign]digits[,digits][E[sign]digits][spaces]"; anything else is refused.
double readNumber(const QString& text);
// A number typed as it is shown, "[spaces][sign]d[dd](separator ddd)...[,digits][spaces]", without its
// thousands separators; any other text unchanged, so that reading it names the text as typed.
QString withoutThousandsSeparators(const QString& text);
int readInteger(const QString& text);

QString formatDate(QDate date);
// A date written out in Brazilian Portuguese, as a letter is dated: "13 de dezembro de 2026".
QString formatLongDate(QDate date);
QDate readDate(const QString& text);

QString invalidDateText(const QString& text);
QString invalidFloatText(const QString& text);
QString invalidIntegerText(const QString& text);
// For an error whose first line is one of the three above, what a Brazilian user types instead
// ("Use vírgula para os decimais, por exemplo 12,5."); empty for any other error.
QString conversionAdvice(QStringView error);

} // namespace Formats
