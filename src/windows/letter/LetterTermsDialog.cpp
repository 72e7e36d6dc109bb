/*
 * Builds the terms dialog as a form of two line edits, each capped at 80 characters, above an OK
 * and Cancel row. It returns the trimmed texts of the two edits. Each text change re-runs
 * enableOk, so OK stays enabled only while both trimmed fields hold something. askLetterTerms runs
 * the dialog modally and reads the terms only after acceptance.
 */
#include "windows/letter/LetterTermsDialog.h"

#include "windows/controls/Buttons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(80);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

LetterTermsDialog::LetterTermsDialog(const QString& place, QWidget* parent)
    : QDialog(parent), m_validity(makeEdit(this, "validityEdit", QStringLiteral("60 (sessenta) dias"))),
      m_place(makeEdit(this, "placeEdit", place)),
      m_ok(makeButton(this, "okButton", QStringLiteral("&OK"), QStringLiteral("Gera a carta-proposta"))),
      m_cancel(
          makeButton(this, "cancelButton", QStringLiteral("&Cancelar"), QStringLiteral("Desiste da carta-proposta")))
{
    setObjectName(QStringLiteral("letterTerms"));
    setWindowTitle(QStringLiteral("Carta Proposta"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Validade da proposta:"), m_validity);
    form->addRow(QStringLiteral("&Local:"), m_place);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    form->addRow(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_validity, &QLineEdit::textChanged, this, &LetterTermsDialog::enableOk);
    connect(m_place, &QLineEdit::textChanged, this, &LetterTermsDialog::enableOk);
    // Called once here because the edits got their text before the signals were connected; an
    // empty place therefore starts with OK disabled.
    enableOk();
    // A place the supplier's record could not offer is asked for first.
    (place.isEmpty() ? m_place : m_validity)->setFocus(Qt::OtherFocusReason);
}

LetterTerms LetterTermsDialog::terms() const
{
    // Spaces around the text are dropped, so a field of spaces alone counts as empty in enableOk.
    return {m_validity->text().trimmed(), m_place->text().trimmed()};
}

void LetterTermsDialog::enableOk()
{
    const LetterTerms typed = terms();
    m_ok->setEnabled(!typed.validity.isEmpty() && !typed.place.isEmpty());
}

std::optional<LetterTerms> askLetterTerms(const QString& place, QWidget* parent)
{
    LetterTermsDialog dialog(place, parent);
    // Escape or closing the window rejects, just as Cancel does.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.terms();
}
