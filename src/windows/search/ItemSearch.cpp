#include "ItemSearch.h"

ItemSearch::ItemSearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPesquisaest"));
    setWindowTitle(QStringLiteral("Pesquisa"));
}
