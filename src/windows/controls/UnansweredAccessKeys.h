#pragma once

#include <QObject>

// Alt + a letter, digit or sign that no control answers (its button disabled or hidden) does
// nothing in any window of the program. Qt would hand such a key to the focused edit, which types
// the letter: "SIL" would become "SILF" while "&Fechar" is disabled. Works while it lives.
class UnansweredAccessKeys : public QObject {
    Q_OBJECT

public:
    UnansweredAccessKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
