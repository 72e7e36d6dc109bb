#pragma once

#include <QWidget>

// Holds the proposals report; never shown itself.
class Tfrmrelatorio : public QWidget {
    Q_OBJECT

public:
    explicit Tfrmrelatorio(QWidget* parent = nullptr);
};
