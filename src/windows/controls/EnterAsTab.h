#pragma once

#include <QObject>

class QWidget;

// The Enter key of the data-entry windows: in an edit, a combo box, a grid or a notebook's tab row
// it moves the focus to the next control in tab order (hidden and disabled ones skipped); a
// focused button takes Enter itself and is pressed.
class EnterAsTab : public QObject {
    Q_OBJECT

public:
    // Watches every control that `window` holds when called.
    static void install(QWidget* window);

    static void focusNextControl(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
