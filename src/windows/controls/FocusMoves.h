#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class Desktop;
class QAbstractButton;
class QWidget;

// The focus moves of one window. When the user moves the focus from control A to control B
// (Tab, Backtab, Enter, a click, a shared access key):
//   1. a bound control A writes its text to its field; a conversion error is shown, the focus
//      goes back to A and the move ends there;
//   2. A's leave handler runs; a control it names replaces B as the target; an error it raises is
//      shown and ends the move with the focus back on A, as in step 1;
//   3. the target's enter handler runs; a control it names becomes the target and gets its
//      enter handler too, unless that already ran in this move;
//   4. the focus ends on the last control named.
// The focus coming back when a box or another window closes is no move, and nothing the steps
// do with the focus starts another. A button clicked is pressed once the move it started is
// over, but not when the move ended in an error or a handler showed a box or opened a window
// meanwhile: the user presses it again.
// An access key does not take the focus: the focused control runs steps 1 and 2 where it is, and
// its button is pressed unless they ended in an error, a box or a window; the button's own
// handler may move the focus. An access key that two buttons share only moves the focus, to each
// of them in turn; Enter or Space then presses the focused one.
// A button that abandons (a cancel) is pressed without steps 1 and 2: what was typed into the
// control left is dropped, and no leave handler runs.
class FocusMoves : public QObject {
    Q_OBJECT

public:
    // A handler returns the control the focus should go to instead, or nullptr.
    using Handler = std::function<QWidget*()>;

    FocusMoves(QWidget& window, Desktop& desktop);

    void onEnter(QWidget* control, Handler handler) { m_enter.insert(control, std::move(handler)); }
    void onLeave(QWidget* control, Handler handler) { m_leave.insert(control, std::move(handler)); }
    void abandonsOnPress(QAbstractButton* button);
    // Watches every control the window holds now; call once its controls are built.
    void watchControls();
    // Steps 1 and 2 for a control left by the window closing; a text its field refuses is
    // dropped without a word, the field keeping its value, and its leave handler does not run.
    // False, with the focus back on the control, when its leave handler failed.
    bool leaveForClosing(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusLeft(QWidget* control, Qt::FocusReason reason);
    // Runs the four steps; true when the move ended cleanly (no error, no box, no window).
    bool move(QWidget* from, QWidget* to);
    // Runs `steps` as part of a move: true when they returned true and showed no box or window.
    bool runSteps(const std::function<bool()>& steps);
    // Steps 1 and 2; `named` gets the control the leave handler named.
    bool leaveSteps(QWidget* control, QWidget*& named);
    bool writeText(QWidget* control);
    QWidget* runHandler(const QHash<QWidget*, Handler>& handlers, QWidget* control, bool& clean);
    bool pressByAccessKey(QAbstractButton* button);
    bool leaveFor(QWidget* control, const QWidget* button, const std::function<bool()>& steps);
    bool watchesWindowsOpening(QObject* watched, QEvent* event);

    QWidget& m_window;
    Desktop& m_desktop;
    QHash<QWidget*, Handler> m_enter;
    QHash<QWidget*, Handler> m_leave;
    QSet<const QWidget*> m_abandoning;
    bool m_moving = false;
    bool m_windowOpened = false;
    bool m_pressPending = false; // the click that started the last move is still to come
    bool m_lastMoveClean = true;
};
