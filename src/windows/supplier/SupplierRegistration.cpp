#include "SupplierRegistration.h"

#include "DataSource.h"
#include "Records.h"
#include "Table.h"

SupplierRegistration::SupplierRegistration(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_suppliers(new Table(Records::supplier(), QStringLiteral("IBFornecedor"), this)),
      m_supplierSource(new DataSource(*m_suppliers, QStringLiteral("DataIBFornecedor"), this))
{
    setObjectName(QStringLiteral("Tcadastro_fornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    setFixedSize(719, 324);
    m_suppliers->setAfterPost([](Table& table) { table.save(); });
}
