/*
 * Creates an empty dialog named TFrmPesquisaest, titled "Pesquisa".
 */
#include "TFrmPesquisaest.h"

TFrmPesquisaest::TFrmPesquisaest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPesquisaest"));
    setWindowTitle(QStringLiteral("Pesquisa"));
}
