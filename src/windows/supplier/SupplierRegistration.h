#pragma once

#include <QDialog>

class DataSource;
class Table;

// The supplier registration window. It owns the supplier table for the whole run.
class SupplierRegistration : public QDialog {
    Q_OBJECT

public:
    explicit SupplierRegistration(QWidget* parent = nullptr);

    Table& suppliers() const { return *m_suppliers; }
    DataSource& supplierSource() const { return *m_supplierSource; }

private:
    Table* m_suppliers;
    DataSource* m_supplierSource;
};
