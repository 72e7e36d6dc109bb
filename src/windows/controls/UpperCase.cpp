#include "UpperCase.h"

#include "Windows1252.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = inCapitals(input);
        return Acceptable;
    }
};

} // namespace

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

void makeUpperCase(QLineEdit* edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}
