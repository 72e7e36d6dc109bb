#include "windows/supplier/SupplierRegistration.h"

#include "records/DataSource.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/Desktop.h"
#include "shared/DocumentNumbers.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/FocusMoves.h"
#include "windows/controls/WindowEvents.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// What a masked document edit yields with no digit typed.
const QString emptyCpf = QStringLiteral("   .   .   -  ");
const QString emptyCnpj = QStringLiteral("  .   .   /    -  ");

// A number with positions not yet typed, or a character the check refuses, is not a valid number.
bool passesCheck(bool (*isValid)(const QString&), const QString& text)
{
    try {
        return isValid(text);
    } catch (const AppError&) {
        return false;
    }
}

} // namespace

SupplierRegistration::SupplierRegistration(DataSource& suppliers, Desktop& desktop, TenderNumber tenderNumber,
                                           QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_desktop(desktop),
      m_tenderNumber(std::move(tenderNumber)), m_suppliers(&suppliers.table()), m_supplierSource(&suppliers)
{
    setObjectName(QStringLiteral("Tcadastro_fornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    setFixedSize(designWidth, designHeight);
    buildControls();
    placeControls();
    setVisitingOrder();
    connectHandlers();
    EnterAsTab::install(this);
    watchFocusMoves();
    filterWindowEvents(*this, *this);
    followState();
}

void SupplierRegistration::connectHandlers()
{
    Table& suppliers = *m_suppliers;
    connect(m_supplierSource, &DataSource::stateChanged, this, &SupplierRegistration::followState);
    connect(m_okButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { confirm(); }));
    connect(m_cancelButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { cancel(); }));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_firstButton, &QPushButton::clicked, this, guarded(m_desktop, [&suppliers] { suppliers.first(); }));
    connect(m_priorButton, &QPushButton::clicked, this, guarded(m_desktop, [&suppliers] { suppliers.prior(); }));
    connect(m_nextButton, &QPushButton::clicked, this, guarded(m_desktop, [&suppliers] { suppliers.next(); }));
    connect(m_lastButton, &QPushButton::clicked, this, guarded(m_desktop, [&suppliers] { suppliers.last(); }));
}

void SupplierRegistration::watchFocusMoves()
{
    m_moves = new FocusMoves(*this, m_desktop);
    m_moves->onLeave(m_personType, [this] { return leavePersonType(); });
    m_moves->onEnter(m_cpf, [this] {
        return enterDocument(m_cpf, QStringLiteral("F"), QStringLiteral("Ativo Somente para Pessoa Física"));
    });
    m_moves->onEnter(m_cnpj, [this] {
        return enterDocument(m_cnpj, QStringLiteral("J"), QStringLiteral("Ativo Somente para Pessoa Jurídica"));
    });
    const QString invalidCpf = QStringLiteral("Este Número de CPF não é Válido.");
    const QString blankCpf = QStringLiteral("Campo CPF está em branco.");
    m_moves->onLeave(m_cpf, [this, invalidCpf, blankCpf] {
        return leaveDocument({m_cpf, emptyCpf, blankCpf, true, isValidCpf, invalidCpf, m_representative});
    });
    m_moves->onLeave(m_cnpj, [this] {
        return leaveDocument({m_cnpj, emptyCnpj, QStringLiteral("Campo CNPJ está em branco."), false, isValidCnpj,
                              QStringLiteral("Este Número de CNPJ não é Válido."), m_representative});
    });
    m_moves->onLeave(m_representativeCpf, [this, invalidCpf, blankCpf] {
        return leaveDocument({m_representativeCpf, emptyCpf, blankCpf, false, isValidCpf, invalidCpf, m_identityCard});
    });
    // A wrong entry (a person type "7", an invalid CPF) can always be abandoned.
    m_moves->abandonsOnPress(m_cancelButton);
    m_moves->watchControls();
}

// The first showing is centred on the desktop; later ones keep the place the window had.
void SupplierRegistration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(m_placed, true)) {
        const QSize screen = m_desktop.screenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
    runGuarded(m_desktop, [this] { startVisit(); });
}

// Each visit edits the current supplier record (a new one on an empty table) for the tender
// being worked on.
void SupplierRegistration::startVisit()
{
    if (!m_suppliers->isOpen())
        return;
    m_suppliers->edit();
    m_suppliers->setText(Field::supplierTenderNumber, m_tenderNumber());
    m_legalName->setFocus(Qt::OtherFocusReason);
}

void SupplierRegistration::followState()
{
    const bool editing = m_suppliers->isEditing();
    // Enabled before the focused button is disabled, so that the focus can move on to them.
    m_closeButton->setEnabled(!editing);
    for (QPushButton* button : {m_firstButton, m_priorButton, m_nextButton, m_lastButton})
        button->setEnabled(!editing);
    m_okButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
    m_code->setEnabled(false);
}

QWidget* SupplierRegistration::leavePersonType()
{
    const bool naturalPerson = m_suppliers->text(Field::personType) == QLatin1String("F");
    m_cpf->setEnabled(naturalPerson);
    m_cnpj->setEnabled(!naturalPerson);
    return naturalPerson ? m_cpf : m_cnpj;
}

QWidget* SupplierRegistration::enterDocument(DataEdit* edit, const QString& personType, const QString& message)
{
    const bool matches = m_suppliers->text(Field::personType) == personType;
    edit->setReadOnly(!matches);
    if (matches)
        return nullptr;
    m_desktop.showMessage(message);
    return m_personType;
}

QWidget* SupplierRegistration::leaveDocument(const DocumentRule& rule)
{
    const QString text = rule.edit->fieldText();
    if (text == rule.emptyText) {
        if (rule.blankInMessageBox)
            m_desktop.showMessageBox(rule.blankMessage);
        else
            m_desktop.showMessage(rule.blankMessage);
        return rule.next;
    }
    if (passesCheck(rule.isValid, text) && !isOneRepeatedDigit(text))
        return rule.next;
    m_desktop.beep();
    m_desktop.showMessage(rule.invalidMessage);
    return rule.edit;
}

// Presence only: the check digits were tested as each number was left. A person type other than
// "F" or "J" counts as missing, so that no record is kept without its document number.
void SupplierRegistration::confirm()
{
    const QString personType = m_personType->currentText();
    const bool naturalPerson = personType == QLatin1String("F");
    const bool company = personType == QLatin1String("J");
    const std::tuple<bool, QString, QWidget*> checks[]{
        {m_legalName->text().isEmpty(), QStringLiteral("Informe o Campo Razão!"), m_legalName},
        {!naturalPerson && !company, QStringLiteral("Informe o Campo Tipo de Pessoa!"), m_personType},
        {naturalPerson && m_cpf->fieldText() == emptyCpf, QStringLiteral("Informe o seu CPF!"), m_cpf},
        {company && m_cnpj->fieldText() == emptyCnpj, QStringLiteral("Informe o seu CNPJ!"), m_cnpj},
        {m_representative->text().isEmpty(), QStringLiteral("Informe o Representante de sua Empresa!"),
         m_representative},
        {m_representativeCpf->fieldText() == emptyCpf, QStringLiteral("Informe o CPF do Representante !"),
         m_representativeCpf},
    };
    for (const auto& [fails, message, focus] : checks) {
        if (fails) {
            m_desktop.showMessage(message);
            // A missing CPF or CNPJ is asked for in an edit made ready for it, as entering it from
            // the person type box would make it.
            if (focus == m_cpf || focus == m_cnpj) {
                leavePersonType();
                static_cast<DataEdit*>(focus)->setReadOnly(false);
            }
            focus->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_suppliers->post();
    m_closeButton->setFocus(Qt::OtherFocusReason);
}

void SupplierRegistration::cancel()
{
    m_suppliers->cancel();
    m_closeButton->setFocus(Qt::OtherFocusReason);
}

// Like "Fechar", the window manager's close waits until the record is confirmed or cancelled:
// otherwise a record that failed its checks would be posted later by whatever moves the cursor.
void SupplierRegistration::closeEvent(QCloseEvent* event)
{
    if (m_suppliers->isEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape has no role here: the window is left with "Fechar" once the record is confirmed or
// cancelled.
bool SupplierRegistration::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}
