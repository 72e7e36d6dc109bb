#pragma once

#include "records/DataFile.h"
#include "records/RecordSchema.h"
#include "records/RowValues.h"

#include <QDate>
#include <QObject>
#include <functional>

enum class TableState { Inactive, Browse, Edit, Insert };
enum class LocateOption { Exact, Partial };

// An in-memory table with one cursor, loaded from and saved to its XML data file. Rows stay in
// the order they were loaded and added, or in the order of the schema's index.
class Table : public QObject {
    Q_OBJECT

public:
    static constexpr int allFields = -1;

    // Runs before or after every post. Unlike a signal, an error it raises reaches the caller of
    // post(); one raised before the post leaves the row in editing.
    using PostHandler = std::function<void(Table&)>;

    Table(const RecordSchema& schema, const QString& name, QObject* parent = nullptr);

    const RecordSchema& schema() const { return m_schema; }
    void setDataFile(const QString& path) { m_file.setPath(path); }
    const QString& dataFile() const { return m_file.path(); }
    void setBeforePost(PostHandler handler) { m_beforePost = std::move(handler); }
    void setAfterPost(PostHandler handler) { m_afterPost = std::move(handler); }

    void open();
    bool isOpen() const { return m_state != TableState::Inactive; }
    // Drops the rows and every unsaved change; nothing is written.
    void close();
    // A closed table becomes an open, empty one; the data file is not touched.
    void createEmpty();
    TableState state() const { return m_state; }
    bool isEditing() const { return m_state == TableState::Edit || m_state == TableState::Insert; }

    // Every move first ends a pending edit: posted when something was set, dropped otherwise.
    void first();
    void prior();
    void next();
    void last();
    bool eof() const;
    int recordCount() const { return int(m_rows.size()); }
    int currentIndex() const { return m_cursor; }
    // Makes row `row` (0-based, in table order) current, as a click in a grid does.
    void moveTo(int row);
    bool locate(QStringView field, const QString& value, LocateOption option = LocateOption::Exact);

    void insert();
    void edit();
    void post();
    void cancel();
    // Ends an edit as a move does: posted when something was set, dropped otherwise.
    void endPendingEdit();
    void deleteRow();

    // Text of a field: stored texts as they are, floats in general form, dates as dd/mm/yyyy.
    QString text(QStringView field) const;
    double floatValue(QStringView field) const;
    QDate dateValue(QStringView field) const;
    bool isNull(QStringView field) const;
    // What a control or grid shows: floats through the field's display format.
    QString displayText(QStringView field) const;
    // The same for any row, as a grid shows it: the current row with its pending edit.
    QString displayText(int row, int field) const;
    // A row's value as last posted, without any pending edit; invalid when the field has none.
    const QVariant& postedValue(int row, int field) const;

    // Texts are cut to the field's size; typed float and date texts are read or refused.
    void setText(QStringView field, const QString& value);
    // A number that is not finite is refused with the float conversion error.
    void setFloat(QStringView field, double value);
    void setDate(QStringView field, QDate value);

    // While suspended (suspensions nest), the controls hear nothing of the table: no stateChanged,
    // rowsChanged, rowsPosted, cursorMoved or fieldChanged. The last resume tells them once what
    // changed meanwhile, then sends controlsResumed, so that a bulk operation costs the screen one
    // repaint. The notices kept over all rows (valuesChanged, contentsReplaced, editStarted) are
    // never held. See ControlsSuspended.
    void suspendControls();
    void resumeControls();
    bool controlsSuspended() const { return m_suspensions > 0; }

    // Writes every pending change to the data file, unless a SaveBatch holds the saves.
    void save();
    bool hasPendingChanges() const;

signals:
    // For the controls; held while they are suspended.
    void stateChanged(TableState state);
    // Rows were loaded, added, removed or put in another order; any of them may have changed.
    void rowsChanged();
    // Edited rows were posted where they stand: only the values of rows first to last changed.
    void rowsPosted(int first, int last);
    void cursorMoved(int row);
    // What the current row shows may have changed: one field (a value set) or, when `field` is
    // allFields, every field (a cursor move, an insert, a cancel, a load). Bound controls follow it.
    void fieldChanged(int field);
    // The last suspension ended and the notices above were sent.
    void controlsResumed();

    // Never held, for what follows every row. A row's posted values changed: `before` is empty
    // for a row added, `after` for a row deleted.
    void valuesChanged(const RowValues& before, const RowValues& after);
    // Every row was replaced at once (a load, a close, a rollback).
    void contentsReplaced();
    // An edit or an insert began.
    void editStarted();

private:
    friend class SaveBatch;

    struct Row {
        RowValues values;
        std::optional<RowValues> saved; // as in the data file; none for a row added since
        bool dirty = false;
    };
    // What a SaveBatch puts back when its operation fails.
    struct Contents {
        TableState state;
        QList<Row> rows;
        QList<RowValues> deleted;
        PendingChanges carried;
        int cursor;
        bool eof;
        RowValues buffer;
        bool modified;
        bool saveWaiting;
    };

    [[noreturn]] void fail(const QString& text) const;
    void requireOpen() const;
    void requireEditing() const;
    int fieldAt(QStringView name) const;
    const RowValues& currentValues() const;
    QString textOf(const RowValues& values, int field) const;
    QString displayTextOf(const RowValues& values, int field) const;
    void noticeField(int field);
    void noticeRows();
    void noticePosted(int row);
    void noticeCursor(int row);
    void replaceContents();
    void setCursor(int row, bool eof);
    void setValue(int field, QVariant value);
    void setState(TableState state);
    qsizetype sortedPosition(const RowValues& values) const;
    void moveToSortedPosition();
    void writePending();
    std::unique_ptr<DataFile::PreparedSave> prepareSave();
    // `replaced`: the save's file was already renamed into place with others.
    void finishSave(DataFile::PreparedSave* save, bool replaced = false);
    PendingChanges pendingChanges() const;
    Contents contents() const;
    void restore(const Contents& contents);

    const RecordSchema& m_schema;
    QString m_name;
    DataFile m_file;
    const RowValues m_emptyRow; // what an empty table's fields read
    PostHandler m_beforePost;
    PostHandler m_afterPost;
    TableState m_state = TableState::Inactive;
    QList<Row> m_rows;
    QList<RowValues> m_deleted; // values in the file of the rows deleted since the last save
    // A waiting save of rows that a close inside a SaveBatch dropped from memory.
    PendingChanges m_carried;
    int m_cursor = -1;
    bool m_eof = true;
    RowValues m_buffer;
    bool m_modified = false;
    int m_saveHolds = 0;
    // What the controls missed while suspended.
    struct HeldNotices {
        TableState stateBefore = TableState::Inactive;
        bool rows = false;
        int firstPosted = -1;
        int lastPosted = -1;
        bool cursor = false;
        bool fields = false;
    };
    int m_suspensions = 0;
    HeldNotices m_held;
    bool m_saveWaiting = false;
};
