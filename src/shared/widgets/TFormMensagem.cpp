#include "TFormMensagem.h"

TFormMensagem::TFormMensagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormMensagem"));
    setWindowTitle(QStringLiteral("Mensagem"));
}
