#pragma once

#include "shared/widgets/BoxFrame.h"

class QLabel;
class QPushButton;

// The program's own question box, captioned "Pergunta": one line of text, "&Sim" and "&Não".
class QuestionBox : public BoxFrame {
    Q_OBJECT

public:
    explicit QuestionBox(QWidget* parent = nullptr);

    // Shows the question and returns "S" when the user chose "&Sim", "N" in every other case.
    QString ask(const QString& text);

    QPushButton* yesButton() const { return m_yesButton; }
    QPushButton* noButton() const { return m_noButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* const m_text;
    QLabel* const m_answer; // "S" or "N"; never shown
    QPushButton* const m_yesButton;
    QPushButton* const m_noButton;
};
