#include "StartUp.h"

#include "TCadastro01.h"
#include "TFormMensagem.h"
#include "TFormPergunta.h"
#include "TFrmPesquisaest.h"
#include "Tcadastro_fornecedor.h"
#include "Tfrmrelatorio.h"
#include "Tmenuprincipal.h"

ProgramWindows::ProgramWindows(Desktop& desktop)
    : m_menu(std::make_unique<Tmenuprincipal>(desktop)), m_editor(std::make_unique<TCadastro01>()),
      m_suppliers(std::make_unique<Tcadastro_fornecedor>()), m_question(std::make_unique<TFormPergunta>()),
      m_message(std::make_unique<TFormMensagem>()), m_report(std::make_unique<Tfrmrelatorio>(desktop, m_menu->Datapregao(), m_menu->Dataproposta())),
      m_search(std::make_unique<TFrmPesquisaest>())
{
    m_menu->connectWindows(*m_editor, *m_suppliers, *m_report);
}

ProgramWindows::~ProgramWindows() = default;

QList<QWidget*> ProgramWindows::inCreationOrder() const
{
    return {m_menu.get(), m_editor.get(), m_suppliers.get(), m_question.get(),
            m_message.get(), m_report.get(), m_search.get()};
}
