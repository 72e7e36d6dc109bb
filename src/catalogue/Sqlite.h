#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A SQLite database file and the statements run on it, each failure thrown as an AppError that
// says what failed in SQLite's words.
class SqliteDatabase {
public:
    // Opens, creating it when missing, the database at `path`.
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that return no rows.
    void execute(const char* sql);
    sqlite3* handle() const { return m_handle; }
    [[noreturn]] void fail() const;

private:
    sqlite3* m_handle = nullptr;
};

// One prepared statement; its values are bound by position from 1, its columns read from 0.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // A null QVariant binds NULL; numbers bind as reals, the rest as text.
    void bind(int position, const QVariant& value);
    // The next row: true while there is one.
    bool step();
    // Ready to run again, its values kept until bound anew.
    void reset();

    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

private:
    SqliteDatabase& m_database;
    sqlite3_stmt* m_statement = nullptr;
};

// A transaction: committed by commit(), rolled back when destroyed without it.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    void commit();

private:
    SqliteDatabase& m_database;
    bool m_open = true;
};
