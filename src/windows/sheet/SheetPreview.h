#pragma once

#include <QDialog>

struct PricePlan;
class QPushButton;
class Table;

// What a price sheet will change, shown before anything is changed: how many items get a new
// brand or price and each of those changes (the item, its brand and price now and after), how
// many the sheet leaves as they are, and each row that names no item (or several, or one already
// named) with the reason. "Aplicar" accepts, "Cancelar" or Escape
// rejects; with nothing to change, only "Cancelar" can be pressed.
class SheetPreview : public QDialog {
    Q_OBJECT

public:
    SheetPreview(const PricePlan& plan, const QString& fileName, const Table& items, QWidget* parent = nullptr);

    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_apply;
    QPushButton* m_cancel;
};
