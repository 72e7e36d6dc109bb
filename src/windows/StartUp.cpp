#include "StartUp.h"

#include "ItemSearch.h"
#include "MessageBox.h"
#include "ProposalEditor.h"
#include "QuestionBox.h"
#include "ReportWindow.h"
#include "SupplierRegistration.h"
#include "Tmenuprincipal.h"

ProgramWindows::ProgramWindows(Desktop& desktop)
    : m_menu(std::make_unique<Tmenuprincipal>(desktop)), m_editor(std::make_unique<ProposalEditor>()),
      m_supplierRegistration(std::make_unique<SupplierRegistration>()),
      m_questionBox(std::make_unique<QuestionBox>()), m_messageBox(std::make_unique<MessageBox>()),
      m_reportWindow(std::make_unique<ReportWindow>(desktop, m_menu->Datapregao(), m_menu->Dataproposta())),
      m_itemSearch(std::make_unique<ItemSearch>())
{
    m_menu->connectWindows(*m_editor, *m_supplierRegistration, *m_reportWindow);
}

ProgramWindows::~ProgramWindows() = default;

QList<QWidget*> ProgramWindows::inCreationOrder() const
{
    return {m_menu.get(), m_editor.get(), m_supplierRegistration.get(), m_questionBox.get(),
            m_messageBox.get(), m_reportWindow.get(), m_itemSearch.get()};
}
