#pragma once

#include <QDialog>

class QPushButton;

// The proposal editor: quotes the proposal items one by one through Dataproposta.
class ProposalEditor : public QDialog {
    Q_OBJECT

public:
    explicit ProposalEditor(QWidget* parent = nullptr);

    // Set by the main window as the proposal table's state changes.
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* firstButton() const { return m_firstButton; }
    QPushButton* priorButton() const { return m_priorButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* lastButton() const { return m_lastButton; }
    QPushButton* changeButton() const { return m_changeButton; }
    QPushButton* itemSearchButton() const { return m_itemSearchButton; }

private:
    QPushButton* const m_okButton;
    QPushButton* const m_cancelButton;
    QPushButton* const m_closeButton;
    QPushButton* const m_firstButton;
    QPushButton* const m_priorButton;
    QPushButton* const m_nextButton;
    QPushButton* const m_lastButton;
    QPushButton* const m_changeButton;
    QPushButton* const m_itemSearchButton;
};
