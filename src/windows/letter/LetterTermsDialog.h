#pragma once

#include "documents/ProposalLetter.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// Asks for the proposal's validity and the place the letter is signed, offering "60 (sessenta)
// dias" and the supplier's municipality. "OK" is usable only while both are filled in.
class LetterTermsDialog : public QDialog {
    Q_OBJECT

public:
    explicit LetterTermsDialog(const QString& place, QWidget* parent = nullptr);

    LetterTerms terms() const;
    QLineEdit* validityEdit() const { return m_validity; }
    QLineEdit* placeEdit() const { return m_place; }
    QPushButton* okButton() const { return m_ok; }

private:
    void enableOk();

    QLineEdit* m_validity;
    QLineEdit* m_place;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The terms the user confirmed, or nothing when the dialog was cancelled.
std::optional<LetterTerms> askLetterTerms(const QString& place, QWidget* parent);
