#pragma once

#include <QDialog>

// The program's own message box, captioned "Mensagem".
class TFormMensagem : public QDialog {
    Q_OBJECT

public:
    explicit TFormMensagem(QWidget* parent = nullptr);
};
