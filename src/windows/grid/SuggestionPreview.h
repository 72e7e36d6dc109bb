#pragma once

#include "quotes/sheet/PricePlan.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class PlannedChanges;
class Table;

// What "Aplicar Sugestões" will change, before anything is: how many items without a price get
// the brand and price the catalogue suggests, each of those changes, and how many are left as
// they are. The prices can be adjusted by a percentage ("+4,5", "-3"), each rounded to centavos.
// "Aplicar" accepts, "Cancelar" or Escape rejects.
class SuggestionPreview : public QDialog {
    Q_OBJECT

public:
    // `suggested` holds each change at the suggested price.
    SuggestionPreview(QList<ItemQuote::Change> suggested, int left, const Table& items, QWidget* parent = nullptr);

    // The changes with their prices adjusted.
    const QList<ItemQuote::Change>& changes() const { return m_plan.changes; }
    QLineEdit* adjustment() const { return m_adjustment; }
    QPushButton* applyButton() const { return m_apply; }

private:
    void adjust();

    QList<ItemQuote::Change> m_suggested;
    PricePlan m_plan;
    PlannedChanges* m_planned;
    QLineEdit* m_adjustment;
    QLabel* m_adjustmentError;
    QPushButton* m_apply;
};
