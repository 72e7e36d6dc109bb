#pragma once

#include <QDialog>

class DataSource;
class Table;

// The supplier registration window. It owns the supplier table for the whole run.
class Tcadastro_fornecedor : public QDialog {
    Q_OBJECT

public:
    explicit Tcadastro_fornecedor(QWidget* parent = nullptr);

    Table& IBFornecedor() const { return *m_suppliers; }
    DataSource& DataIBFornecedor() const { return *m_source; }

private:
    Table* m_suppliers;
    DataSource* m_source;
};
