/*
 * Creates an empty widget whose only setup is its object name.
 */
#include "Tfrmrelatorio.h"

Tfrmrelatorio::Tfrmrelatorio(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tfrmrelatorio"));
}
