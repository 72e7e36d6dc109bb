#pragma once

#include <QDialog>
#include <optional>

// What the message and question boxes share: a dialog frame with a close box, a fixed height,
// a width that follows the text, and a place that is chosen once: centred in the work area the
// first time, the same left and top edges afterwards.
class BoxFrame : public QDialog {
    Q_OBJECT

public:
    // W = 7 × characters + 70, never below 250.
    static int widthFor(const QString& text);
    // Makes W by the width rule the outer width (frame included) of the box's next show, and
    // returns it.
    int fitWidth(const QString& text);

protected:
    BoxFrame(const QString& caption, int height, const QString& icon, QPoint iconAt, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the client area so that the outer width is W and puts the frame's top-left on the
    // box's place; returns that place.
    QPoint fitFrame(const QMargins& frame);

    int m_width = 250;
    int m_height;
    // The window manager reports the frame only once the box is mapped; until then the frame of
    // the last show is the best guess.
    std::optional<QMargins> m_frame;
    bool m_frameReported = false;
    std::optional<QPoint> m_place; // the frame's top-left
};
