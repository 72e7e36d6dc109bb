/*
 * Edits price-grid cells in a line edit that it tracks itself. createEditor records the editor and
 * its index, and setEditorData remembers the text shown. eventFilter watches keys and focus loss
 * and calls finish, which hands changed text to the writer and closes the cell only when the text
 * is accepted. close clears the tracked editor before emitting closeEditor. m_busy marks the focus
 * changes that writing or closing cause, so they are not taken as the user leaving.
 */
#include "windows/grid/CellEditing.h"

#include "records/Table.h"
#include "windows/controls/TableModel.h"
#include "windows/controls/UpperCase.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

CellEditing::CellEditing(QAbstractItemView& view, Writer writer)
    : QStyledItemDelegate(&view), m_view(view), m_writer(std::move(writer))
{
}

QWidget* CellEditing::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    const auto* model = static_cast<const TableModel*>(index.model());
    const FieldDef& field = model->table().schema().field(model->fieldAt(index.column()));
    // Text fields get the field's length limit and capitals; a field of any other kind is only
    // right-aligned.
    if (field.kind == FieldKind::Text) {
        edit->setMaxLength(field.size);
        makeUpperCase(edit);
    } else {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The members are mutable because createEditor is const; each new editor replaces the one
    // tracked before.
    m_editor = edit;
    m_index = index;
    return edit;
}

void CellEditing::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    m_shown = index.data(Qt::EditRole).toString();
    edit->setText(m_shown);
}

bool CellEditing::finish()
{
    if (!m_editor)
        return true;
    // Unchanged text skips the writer, so leaving an untouched cell never writes and never shows
    // an error.
    if (m_editor->text() != m_shown) {
        // The focus the error box takes while the writer runs must not re-enter finish through
        // FocusOut.
        const QScopedValueRollback busy(m_busy, true);
        if (!m_writer(m_index, m_editor->text())) {
            // On refusal the editor keeps the typed text and takes the focus back, and false tells
            // the caller not to move on.
            m_editor->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    close(QAbstractItemDelegate::NoHint);
    return true;
}

void CellEditing::close(QAbstractItemDelegate::EndEditHint hint)
{
    const QScopedValueRollback busy(m_busy, true);
    QLineEdit* editor = m_editor;
    // The pointer is cleared before the signal, so focus events caused by closing no longer match
    // m_editor and are ignored.
    m_editor.clear();
    emit closeEditor(editor, hint);
}

bool CellEditing::leavesCell(const QKeyEvent* key) const
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool CellEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A box or list opened over the grid takes the focus for a while; that is not leaving.
        if (!m_busy && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            finish();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        close(QAbstractItemDelegate::RevertModelCache);
        return true;
    }
    // A block paste abandons the cell's typing and is handed to the view instead.
    if (pastesBlock(key)) {
        close(QAbstractItemDelegate::RevertModelCache);
        QCoreApplication::sendEvent(&m_view, key);
        return true;
    }
    if (!leavesCell(key))
        return false;
    // The key reaches the view only after a successful write, so a refused cell stays put; either
    // way the editor swallows the key.
    if (finish())
        QCoreApplication::sendEvent(&m_view, key);
    return true;
}

// A block of cells pasted goes to the grid, which spreads it down the column; a single value is
// pasted into the cell's text.
bool CellEditing::pastesBlock(const QKeyEvent* key) const
{
    if (!key->matches(QKeySequence::Paste))
        return false;
    const QString copied = QGuiApplication::clipboard()->text();
    // Any newline or tab makes it a block: "1,5\n2" goes to the grid, while "1,5" is pasted into
    // the cell.
    return copied.contains(u'\n') || copied.contains(u'\t');
}
