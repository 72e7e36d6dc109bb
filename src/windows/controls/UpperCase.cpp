/*
 * A validator owned by the edit turns its text to capitals each time Qt checks it.
 */
#include "windows/controls/UpperCase.h"

#include "shared/TextRoutines.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = inCapitals(input);
        // Every text is accepted, so no keystroke is ever refused; only its letters change.
        return Acceptable;
    }
};

} // namespace

void makeUpperCase(QLineEdit* edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}
