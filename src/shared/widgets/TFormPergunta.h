#pragma once

#include "OwnBox.h"

class QLabel;
class QPushButton;

// The program's own question box, captioned "Pergunta": one line of text, "&Sim" and "&Não".
class TFormPergunta : public OwnBox {
    Q_OBJECT

public:
    explicit TFormPergunta(QWidget* parent = nullptr);

    QLabel* const Frase;
    QLabel* const Resposta; // "S" or "N"; never shown
    QPushButton* const BtnSim;
    QPushButton* const BtnNao;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the question and returns "S" when the user chose "&Sim", "N" in every other case.
QString AskQuestion(TFormPergunta& box, const QString& text);
