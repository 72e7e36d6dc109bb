#pragma once

#include "OwnBox.h"

#include <functional>

class QLabel;
class QPushButton;

// The program's own message box, captioned "Mensagem": one line of text and "&OK".
class TFormMensagem : public OwnBox {
    Q_OBJECT

public:
    explicit TFormMensagem(QWidget* parent = nullptr);

    QLabel* const Frase;
    QPushButton* const BtnOk;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows `text` in the message box with a beep, and returns when it is closed.
void ShowMessageBox(TFormMensagem& box, const QString& text, const std::function<void()>& beep);
