/*
 * Wraps SQLite's C API in a connection, a prepared statement and a transaction, each owning its
 * handle for its lifetime. Statements and transactions keep a reference to their database, so it
 * must outlive them. Every failing call throws an AppError from reasonOf, which names common
 * result codes in the program's language and falls back to SQLite's own message.
 */
#include "catalogue/Sqlite.h"

#include "shared/AppError.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// SQLite's reason in the program's language; an uncommon one in SQLite's own words.
QString reasonOf(int code, const char* message)
{
    // Extended codes keep the primary code in their low byte, so masking with 0xff files, for
    // example, SQLITE_IOERR_READ under SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo não é um banco de dados SQLite");
    case SQLITE_CORRUPT:
        return QStringLiteral("o arquivo está danificado");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("o arquivo está em uso por outro programa");
    case SQLITE_CANTOPEN:
        return QStringLiteral("o arquivo não pôde ser aberto ou criado");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("o arquivo não pode ser gravado (somente leitura ou sem permissão)");
    case SQLITE_FULL:
        return QStringLiteral("não há espaço livre no disco");
    case SQLITE_IOERR:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QString::fromUtf8(message);
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const QString& path)
{
    // NOMUTEX opens the connection in multi-thread mode, so one connection must not be used by two
    // threads at once.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open may still allocate a handle, which holds the detailed error and must still
        // be closed; without one, only the result code is left to explain it.
        const QString reason = m_handle ? reasonOf(sqlite3_extended_errcode(m_handle), sqlite3_errmsg(m_handle))
                                        : reasonOf(opened, sqlite3_errstr(opened));
        sqlite3_close(m_handle);
        m_handle = nullptr;
        throw AppError(reason);
    }
    // Another copy of the program writing at the same moment is waited for, briefly.
    sqlite3_busy_timeout(m_handle, 2000);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_handle);
}

void SqliteDatabase::execute(const char* sql)
{
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

void SqliteDatabase::fail() const
{
    throw AppError(reasonOf(sqlite3_extended_errcode(m_handle), sqlite3_errmsg(m_handle)));
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : m_database(database)
{
    if (sqlite3_prepare_v2(database.handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
        database.fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int position, const QVariant& value)
{
    int bound = SQLITE_OK;
    if (value.isNull()) {
        bound = sqlite3_bind_null(m_statement, position);
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
               || value.typeId() == QMetaType::LongLong) {
        bound = sqlite3_bind_double(m_statement, position, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `text` is
        // destroyed when this branch ends.
        bound = sqlite3_bind_text(m_statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (bound != SQLITE_OK)
        m_database.fail();
}

bool SqliteStatement::step()
{
    const int stepped = sqlite3_step(m_statement);
    // ROW means a row is ready to read and DONE ends the run; any other code, such as BUSY after
    // the timeout, throws.
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped != SQLITE_DONE)
        m_database.fail();
    return false;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

QString SqliteStatement::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : m_database(database)
{
    // IMMEDIATE takes the write lock at once, so a competing writer is met here, within the busy
    // timeout, rather than midway through the writes.
    m_database.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // The result is ignored because a destructor must not throw; an exception leaving the scope
    // before commit() thus undoes the writes.
    if (m_open)
        sqlite3_exec(m_database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    m_database.execute("COMMIT");
    m_open = false;
}
