#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

// Typing into a cell of the price grid. A cell is written only here, when the user leaves it
// (Enter, Tab, an arrow key, a click elsewhere, the window closing): a refused text is shown in
// the error box and the cell stays open with the text as typed, keeping the focus. Escape drops
// what was typed. A key that leaves the cell goes on to the grid once the cell is written, so
// the grid moves as it would have.
class CellEditing : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Writes a cell's typed text; false when it was refused, its error shown.
    using Writer = std::function<bool(const QModelIndex& index, const QString& typed)>;

    CellEditing(QAbstractItemView& view, Writer writer);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Cells are written by finish() only; the view's own commits leave the field as it is.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    bool isOpen() const { return !m_editor.isNull(); }
    // Writes the open cell, if any, and closes it. False when its text was refused.
    bool finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leavesCell(const QKeyEvent* key) const;
    bool pastesBlock(const QKeyEvent* key) const;
    void close(QAbstractItemDelegate::EndEditHint hint);

    QAbstractItemView& m_view;
    Writer m_writer;
    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_index;
    mutable QString m_shown;
    bool m_busy = false; // writing or closing: the focus changes that brings are not the user's
};
