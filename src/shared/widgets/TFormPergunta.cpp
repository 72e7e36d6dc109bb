#include "TFormPergunta.h"

TFormPergunta::TFormPergunta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormPergunta"));
    setWindowTitle(QStringLiteral("Pergunta"));
}
