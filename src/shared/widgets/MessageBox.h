#pragma once

#include "shared/widgets/BoxFrame.h"

#include <functional>

class QLabel;
class QPushButton;

// The program's own message box, captioned "Mensagem": one line of text and "&OK".
class MessageBox : public BoxFrame {
    Q_OBJECT

public:
    explicit MessageBox(QWidget* parent = nullptr);

    // Shows `text` with a beep, and returns when the box is closed.
    void showText(const QString& text, const std::function<void()>& beep);

    QLabel* textLabel() const { return m_text; }
    QPushButton* okButton() const { return m_okButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* const m_text;
    QPushButton* const m_okButton;
};
