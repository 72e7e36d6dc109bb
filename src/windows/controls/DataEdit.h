#pragma once

#include "windows/controls/BoundControl.h"

#include <QLineEdit>
#include <functional>

class DataSource;
class Desktop;
class Table;

// A one-line edit bound to a field of its data source's current row. It shows the field in its
// display format, follows every change of the row, puts the row into editing when a key, a paste
// or a cut is about to change its text (navigation keys never do), and writes its text to the
// field when the user leaves it. A field with an edit mask is typed through it: digits only, the
// literals in place, and an untyped position stored as a space.
class DataEdit : public QLineEdit, public BoundControl {
    Q_OBJECT

public:
    // Runs on a typed number before it is written; an error it raises refuses the text as a
    // conversion error does, and the field keeps its value.
    using NumberCheck = std::function<void(double)>;

    DataEdit(DataSource& source, Desktop& desktop, const QString& field, QWidget* parent = nullptr);

    void setNumberCheck(NumberCheck check) { m_numberCheck = std::move(check); }

    void writeToField() override;
    bool hasUnwrittenText() const override { return m_unwritten || isModified(); }
    void dropUnwrittenText() override;
    // What the edit shows is to be written when it is left, as if typed.
    void markUnwritten() { m_unwritten = true; }
    // What the field gets: with an edit mask, what the edit shows, its blank positions as spaces.
    QString fieldText() const;
    // Shows the field's value as it stands, dropping what was typed.
    void showValue() { showField(m_field); }
    // True when the row is being edited, or has just been put into editing.
    bool startEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool wouldChange(const QKeyEvent* event);
    bool refusesText(const QString& typed) const;
    void showField(int field);
    // The field's value in its display format.
    QString valueText() const;

    Table& m_table;
    Desktop& m_desktop;
    int m_field;
    NumberCheck m_numberCheck;
    bool m_unwritten = false;
};
