#pragma once

#include <QList>
#include <memory>

class Desktop;
class QWidget;
class TCadastro01;
class TFormMensagem;
class TFormPergunta;
class TFrmPesquisaest;
class Tcadastro_fornecedor;
class Tfrmrelatorio;
class Tmenuprincipal;

// The program's seven windows, created hidden in this order and kept until the program ends.
class ProgramWindows {
public:
    explicit ProgramWindows(Desktop& desktop);
    ~ProgramWindows();

    Tmenuprincipal& menu() const { return *m_menu; }
    TCadastro01& editor() const { return *m_editor; }
    Tcadastro_fornecedor& suppliers() const { return *m_suppliers; }
    TFormPergunta& question() const { return *m_question; }
    TFormMensagem& message() const { return *m_message; }
    Tfrmrelatorio& report() const { return *m_report; }
    QList<QWidget*> inCreationOrder() const;

private:
    std::unique_ptr<Tmenuprincipal> m_menu;
    std::unique_ptr<TCadastro01> m_editor;
    std::unique_ptr<Tcadastro_fornecedor> m_suppliers;
    std::unique_ptr<TFormPergunta> m_question;
    std::unique_ptr<TFormMensagem> m_message;
    std::unique_ptr<Tfrmrelatorio> m_report;
    std::unique_ptr<TFrmPesquisaest> m_search;
};
