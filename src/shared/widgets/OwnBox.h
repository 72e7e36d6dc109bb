#pragma once

#include <QDialog>
#include <optional>

// What the message and question boxes share: a dialog frame with a close box, a fixed height,
// a width that follows the text, and a place that is chosen once: centred in the work area the
// first time, the same left and top edges afterwards.
class OwnBox : public QDialog {
    Q_OBJECT

public:
    // W = 7 × characters + 70, never below 250.
    static int widthFor(const QString& text);
    // Sets the outer width by the width rule and returns it.
    int fitWidth(const QString& text);

protected:
    OwnBox(const QString& caption, int height, const QString& icon, QPoint iconAt, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    int m_height;
    std::optional<QPoint> m_place;
};
