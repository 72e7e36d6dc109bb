#pragma once

#include <QDialog>

// The program's own question box, captioned "Pergunta".
class TFormPergunta : public QDialog {
    Q_OBJECT

public:
    explicit TFormPergunta(QWidget* parent = nullptr);
};
