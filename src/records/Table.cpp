/*
 * Keeps a table's rows in memory with one cursor and an edit buffer. open reads the rows through
 * DataFile and sorts them by the index field when they are out of order. insert or edit fill
 * m_buffer, and post writes the buffer into the rows and puts the row back in key order. Each row
 * also keeps its values as saved, so pendingChanges works out inserts, changes and deletes by
 * comparison, and save hands them to DataFile as a prepare followed by a commit or an adopt.
 * Control notices go through the notice helpers, which only record into m_held while suspended so
 * that resumeControls can send them once.
 */
#include "records/Table.h"

#include "shared/AppError.h"

#include <algorithm>

namespace {

// Rows are kept in the order of their key's text. Keys are texts: those are compared where they
// are stored, without a copy.
bool keyLess(const QVariant& a, const QVariant& b)
{
    // Two texts are compared by reference to their stored strings; any other type is compared by
    // its text form, so number keys order as text, e.g. "10" before "9".
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(a.constData()) < *static_cast<const QString*>(b.constData());
    return a.toString() < b.toString();
}

} // namespace

Table::Table(const RecordSchema& schema, const QString& name, QObject* parent)
    : QObject(parent), m_schema(schema), m_name(name), m_file(schema), m_emptyRow(schema.fieldCount())
{
    setObjectName(name);
}

void Table::fail(const QString& text) const
{
    // The message carries %1 for the table's name; this never returns.
    throw AppError(text.arg(m_name));
}

void Table::requireOpen() const
{
    if (!isOpen())
        fail(QStringLiteral("A tabela %1 está fechada."));
}

void Table::requireEditing() const
{
    requireOpen();
    if (!isEditing())
        fail(QStringLiteral("A tabela %1 não está em edição."));
}

int Table::fieldAt(QStringView name) const
{
    const int index = m_schema.fieldIndex(name);
    if (index < 0)
        throw AppError(QStringLiteral("A tabela %1 não tem o campo '%2'.").arg(m_name, name));
    return index;
}

void Table::setState(TableState state)
{
    // editStarted goes out on entering Edit or Insert even while suspended; stateChanged waits,
    // and resumeControls compares with the state held at the first suspension.
    if (state == m_state)
        return;
    m_state = state;
    if (isEditing())
        emit editStarted();
    if (m_suspensions == 0)
        emit stateChanged(state);
}

void Table::open()
{
    if (isOpen())
        return;
    const QList<RowValues> rows = m_file.read();
    m_rows.clear();
    m_rows.reserve(rows.size());
    // A loaded row starts with saved equal to values and not dirty, so nothing is pending right
    // after a load.
    for (const RowValues& values : rows)
        m_rows.append(Row{values, values, false});
    if (const int key = m_schema.indexField(); key >= 0) {
        const auto byKey = [key](const Row& a, const Row& b) { return keyLess(a.values.at(key), b.values.at(key)); };
        // The check spares the sort for files already in key order; stable_sort keeps the file
        // order among equal keys.
        if (!std::is_sorted(m_rows.cbegin(), m_rows.cend(), byKey))
            std::stable_sort(m_rows.begin(), m_rows.end(), byKey);
    }
    m_deleted.clear();
    setState(TableState::Browse);
    replaceContents();
    setCursor(m_rows.isEmpty() ? -1 : 0, m_rows.isEmpty());
}

void Table::close()
{
    // A save held back by a SaveBatch was asked for before the close: it is not an unsaved
    // change, and goes to the file with the batch.
    if (m_saveWaiting)
        m_carried = pendingChanges();
    m_rows.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_modified = false;
    setState(TableState::Inactive);
    replaceContents();
    setCursor(-1, true);
}

void Table::createEmpty()
{
    if (isOpen())
        fail(QStringLiteral("A tabela %1 já está aberta."));
    m_rows.clear();
    m_deleted.clear();
    setState(TableState::Browse);
    replaceContents();
    setCursor(-1, true);
}

bool Table::eof() const
{
    return m_eof || m_rows.isEmpty();
}

void Table::suspendControls()
{
    // Only the outermost suspension records the state, so the last resume can tell whether it
    // changed over the whole span.
    if (m_suspensions++ == 0)
        m_held = {m_state};
}

void Table::resumeControls()
{
    if (--m_suspensions > 0)
        return;
    // A held rowsChanged covers every row, so it replaces the posted range; a cursor move or any
    // set field gives one fieldChanged for all fields.
    const HeldNotices held = std::exchange(m_held, {});
    if (held.rows)
        emit rowsChanged();
    else if (held.lastPosted >= 0)
        emit rowsPosted(held.firstPosted, held.lastPosted);
    if (m_state != held.stateBefore)
        emit stateChanged(m_state);
    if (held.cursor)
        emit cursorMoved(m_cursor);
    if (held.cursor || held.fields)
        emit fieldChanged(allFields);
    emit controlsResumed();
}

void Table::noticeField(int field)
{
    if (m_suspensions > 0)
        m_held.fields = true;
    else
        emit fieldChanged(field);
}

void Table::noticeRows()
{
    if (m_suspensions > 0)
        m_held.rows = true;
    else
        emit rowsChanged();
}

void Table::noticePosted(int row)
{
    if (m_suspensions == 0) {
        emit rowsPosted(row, row);
        return;
    }
    // Widens the held range: posts at row 5 and then row 2 give firstPosted 2 and lastPosted 5,
    // sent as one rowsPosted(2, 5).
    m_held.firstPosted = m_held.lastPosted < 0 ? row : std::min(m_held.firstPosted, row);
    m_held.lastPosted = std::max(m_held.lastPosted, row);
}

void Table::noticeCursor(int row)
{
    if (m_suspensions > 0)
        m_held.cursor = true;
    else
        emit cursorMoved(row);
}

void Table::replaceContents()
{
    emit contentsReplaced();
    noticeRows();
}

void Table::setCursor(int row, bool eof)
{
    // The end flag is kept apart from the row: last() leaves the cursor on the last row with eof
    // true.
    m_eof = eof;
    m_cursor = row;
    noticeCursor(row);
    noticeField(allFields);
}

void Table::endPendingEdit()
{
    if (!isEditing())
        return;
    // m_modified is set only when a value is set, so an untouched insert or edit is dropped, not
    // posted.
    if (m_modified)
        post();
    else
        cancel();
}

void Table::first()
{
    requireOpen();
    endPendingEdit();
    setCursor(m_rows.isEmpty() ? -1 : 0, m_rows.isEmpty());
}

void Table::prior()
{
    requireOpen();
    endPendingEdit();
    // The cursor never goes below row 0 on a filled table, and eof is cleared there; on an empty
    // table it stays -1 with eof.
    setCursor(std::max(m_cursor - 1, m_rows.isEmpty() ? -1 : 0), m_rows.isEmpty());
}

void Table::next()
{
    requireOpen();
    endPendingEdit();
    // At the last row the cursor stays and no notice is sent; only eof turns true.
    if (m_cursor + 1 < m_rows.size())
        setCursor(m_cursor + 1, false);
    else
        m_eof = true;
}

void Table::last()
{
    requireOpen();
    endPendingEdit();
    setCursor(int(m_rows.size()) - 1, true);
}

void Table::moveTo(int row)
{
    requireOpen();
    endPendingEdit();
    // A row out of range is ignored without an error; the pending edit has still been ended.
    if (row >= 0 && row < m_rows.size())
        setCursor(row, false);
}

bool Table::locate(QStringView field, const QString& value, LocateOption option)
{
    requireOpen();
    // The field is checked before the pending edit is ended, so an unknown field throws with the
    // edit untouched.
    const int index = fieldAt(field);
    endPendingEdit();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // A search as the user types walks every row: a stored text is compared where it stands.
        const QVariant& stored = m_rows[i].values.at(index);
        const bool isString = stored.typeId() == QMetaType::QString;
        const QString converted = isString ? QString() : textOf(m_rows[i].values, index);
        const QStringView text =
            isString ? QStringView(*static_cast<const QString*>(stored.constData())) : QStringView(converted);
        // Partial matches a case-sensitive prefix; non-text values are compared through their text
        // form.
        if (option == LocateOption::Partial ? text.startsWith(value) : text == value) {
            setCursor(int(i), false);
            return true;
        }
    }
    return false;
}

void Table::insert()
{
    requireOpen();
    endPendingEdit();
    m_buffer = RowValues(m_schema.fieldCount());
    if (const int autoField = m_schema.autoNumberField(); autoField >= 0) {
        // The next number is the highest in the rows plus one, starting from 0: stored 3 and 7
        // give 8, an empty table gives 1. It is fixed at insert, not at post.
        int highest = 0;
        for (const Row& row : std::as_const(m_rows))
            highest = std::max(highest, row.values.at(autoField).toInt());
        m_buffer[autoField] = highest + 1;
    }
    m_modified = false;
    setState(TableState::Insert);
    noticeField(allFields);
}

void Table::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // Editing an empty table starts an insert instead.
    if (m_rows.isEmpty()) {
        insert();
        return;
    }
    m_buffer = m_rows[m_cursor].values;
    m_modified = false;
    setState(TableState::Edit);
}

void Table::post()
{
    requireOpen();
    if (!isEditing())
        return;
    // An error from this handler leaves the state, buffer and rows as they were.
    if (m_beforePost)
        m_beforePost(*this);
    // An insert always counts as moving rows and sends rowsChanged; an edit does only when the
    // index key changed.
    bool rowsMoved = true;
    RowValues before;
    if (m_state == TableState::Insert) {
        const qsizetype at = sortedPosition(m_buffer);
        // The new row has no saved values and is dirty, so pendingChanges reports it as inserted.
        m_rows.insert(at, Row{m_buffer, std::nullopt, true});
        setCursor(int(at), false);
    } else {
        Row& row = m_rows[m_cursor];
        rowsMoved =
            m_schema.indexField() >= 0 && row.values.at(m_schema.indexField()) != m_buffer.at(m_schema.indexField());
        before = std::exchange(row.values, m_buffer);
        row.dirty = true;
        if (rowsMoved)
            moveToSortedPosition();
    }
    m_buffer.clear();
    m_modified = false;
    m_eof = false;
    setState(TableState::Browse);
    // before stays empty for an insert.
    emit valuesChanged(before, m_rows[m_cursor].values);
    if (rowsMoved)
        noticeRows();
    else
        noticePosted(m_cursor);
    if (m_afterPost)
        m_afterPost(*this);
}

qsizetype Table::sortedPosition(const RowValues& values) const
{
    const int key = m_schema.indexField();
    // Rows come in key order when a file is imported: the new one then goes last.
    if (key < 0 || m_rows.isEmpty() || !keyLess(values.at(key), m_rows.constLast().values.at(key)))
        return m_rows.size();
    const auto after =
        std::upper_bound(m_rows.cbegin(), m_rows.cend(), values.at(key),
                         [key](const QVariant& k, const Row& row) { return keyLess(k, row.values.at(key)); });
    return after - m_rows.cbegin();
}

void Table::moveToSortedPosition()
{
    // The row is taken out first so that sortedPosition does not count it.
    Row row = m_rows.takeAt(m_cursor);
    const qsizetype at = sortedPosition(row.values);
    m_rows.insert(at, std::move(row));
    setCursor(int(at), false);
}

void Table::cancel()
{
    requireOpen();
    if (!isEditing())
        return;
    m_buffer.clear();
    m_modified = false;
    setState(TableState::Browse);
    noticeField(allFields);
}

void Table::deleteRow()
{
    requireOpen();
    // During an insert no row exists yet: only the buffer is dropped. Otherwise a pending edit is
    // dropped, not posted, before the current row goes.
    if (m_state == TableState::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_rows.isEmpty())
        fail(QStringLiteral("A tabela %1 está vazia: não há registro para excluir."));
    const Row removed = m_rows.takeAt(m_cursor);
    // Only rows that are in the file are recorded for deletion, with their file values; a row
    // added since the last save just disappears.
    if (removed.saved)
        m_deleted.append(*removed.saved);
    emit valuesChanged(removed.values, {});
    noticeRows();
    // The cursor keeps its index, now on the next row, or on the new last row when the last was
    // removed; -1 with eof when none is left.
    setCursor(std::min(m_cursor, int(m_rows.size()) - 1), m_rows.isEmpty());
}

void Table::save()
{
    requireOpen();
    // While a SaveBatch holds saves, this only marks one as waiting.
    if (m_saveHolds > 0) {
        m_saveWaiting = true;
        return;
    }
    writePending();
}

void Table::writePending()
{
    // prepareSave gives null when nothing is pending; finishSave then still clears the flags.
    finishSave(prepareSave().get());
}

std::unique_ptr<DataFile::PreparedSave> Table::prepareSave()
{
    const PendingChanges changes = pendingChanges();
    return changes.isEmpty() ? nullptr : m_file.prepareSave(changes);
}

void Table::finishSave(DataFile::PreparedSave* save, bool replaced)
{
    if (save && replaced)
        m_file.adopt(*save);
    else if (save)
        m_file.commit(*save);
    // After the write each dirty row's saved values become its current ones, so nothing stays
    // pending.
    for (Row& row : m_rows) {
        if (row.dirty) {
            row.saved = row.values;
            row.dirty = false;
        }
    }
    m_deleted.clear();
    m_carried = {};
    m_saveWaiting = false;
}

PendingChanges Table::pendingChanges() const
{
    // A save carried over a close inside a batch comes first; a dirty row edited back to its saved
    // values adds nothing.
    PendingChanges changes = m_carried;
    changes.deleted += m_deleted;
    for (const Row& row : m_rows) {
        if (!row.dirty)
            continue;
        if (!row.saved)
            changes.inserted.append(row.values);
        else if (*row.saved != row.values)
            changes.changed.append({*row.saved, row.values});
    }
    return changes;
}

bool Table::hasPendingChanges() const
{
    return !pendingChanges().isEmpty();
}

Table::Contents Table::contents() const
{
    return {m_state, m_rows, m_deleted, m_carried, m_cursor, m_eof, m_buffer, m_modified, m_saveWaiting};
}

void Table::restore(const Contents& contents)
{
    m_rows = contents.rows;
    m_deleted = contents.deleted;
    m_carried = contents.carried;
    m_buffer = contents.buffer;
    m_modified = contents.modified;
    m_saveWaiting = contents.saveWaiting;
    // Same order as open: state, then contents replaced, then the cursor; held notices are not
    // part of the contents.
    setState(contents.state);
    replaceContents();
    setCursor(contents.cursor, contents.eof);
}
