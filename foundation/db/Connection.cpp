#include "Connection.h"

#include "DbInternal.h"
#include "SqlFunctions.h"
#include "SqlText.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int BusyTimeoutMs = 5000; // the five programs share the file
constexpr size_t CacheSize = 48;

// Set once, before the library's first use (later it refuses, and the defaults stay). A batch
// opens a savepoint for every record, which keeps a copy of each page it changes: past 64 KiB,
// the default, the copies go to a temporary file, two system calls a page. Memory statistics
// take a global lock on every allocation, and nothing here reads them.
constexpr int SavepointMemoryBytes = 256 * 1024;
void configureLibraryOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, SavepointMemoryBytes);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}
// A cached statement keeps at most this much room for the texts it binds.
constexpr size_t KeptTextRoom = size_t(64) << 10;
} // namespace

struct Connection::CachedStatement {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    BoundTexts texts;
};

// ---- the ".inuse" lock ----

DbFileLock::~DbFileLock()
{
    release();
}

DbFileLock::DbFileLock(DbFileLock&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

DbFileLock& DbFileLock::operator=(DbFileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

DbFileLock DbFileLock::tryShared(const QString& databaseFile)
{
    return acquire(databaseFile, LOCK_SH);
}

DbFileLock DbFileLock::tryExclusive(const QString& databaseFile)
{
    return acquire(databaseFile, LOCK_EX);
}

DbFileLock DbFileLock::acquire(const QString& databaseFile, int operation)
{
    DbFileLock lock;
    const QByteArray name = QFile::encodeName(lockFileName(databaseFile));
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return lock;
    int rc;
    do {
        rc = ::flock(fd, operation | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return lock;
    }
    lock.m_fd = fd;
    return lock;
}

void DbFileLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

// ---- statements ----

StatementUse::StatementUse(Connection& connection, const QString& sql, const DbParams& params)
    : m_connection(connection)
{
    BoundTexts* room = nullptr;
    m_stmt = connection.prepare(sql, &room);
    if (room)
        m_texts = room;
    if (m_stmt && !connection.bind(m_stmt, params, *m_texts)) {
        connection.release(m_stmt);
        m_stmt = nullptr;
    }
}

StatementUse::~StatementUse()
{
    if (m_stmt)
        m_connection.release(m_stmt);
}

int StatementUse::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_connection.setSqliteError();
    return rc;
}

FieldKind kindOfDeclaredType(const char* declared, int* size)
{
    *size = 0;
    if (!declared)
        return FieldKind::Empty;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.startsWith("VARCHAR") || t.startsWith("CHAR") || t.startsWith("NVARCHAR") || t == "TEXT") {
        const int open = t.indexOf('(');
        *size = open > 0 ? t.mid(open + 1, t.indexOf(')') - open - 1).trimmed().toInt() : 255;
        return FieldKind::Text;
    }
    if (t.startsWith("LONGTEXT") || t.startsWith("MEMO") || t.contains("CLOB"))
        return FieldKind::Memo;
    if (t.startsWith("BOOL") || t == "BIT" || t.startsWith("YESNO"))
        return FieldKind::Boolean;
    if (t.startsWith("CURRENCY") || t.startsWith("MONEY"))
        return FieldKind::Currency;
    if (t.startsWith("DATE") || t.startsWith("TIMESTAMP"))
        return FieldKind::Date;
    if (t.contains("INT"))
        return FieldKind::Integer;
    if (t.contains("DOUB") || t.contains("FLOA") || t.contains("REAL") || t.startsWith("NUMERIC") ||
        t.startsWith("DECIMAL"))
        return FieldKind::Double;
    if (t.contains("CHAR") || t.contains("TEXT"))
        return FieldKind::Text;
    return FieldKind::Empty;
}

DbValue readColumn(sqlite3_stmt* stmt, int column, FieldKind kind)
{
    // One call into the statement per cell; the value calls after it are plain reads.
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return DbValue();
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        switch (kind) {
        case FieldKind::Currency:
            return type == SQLITE_INTEGER ? DbValue(Currency::fromUnits(sqlite3_value_int64(v)))
                                          : DbValue(Currency::fromDouble(sqlite3_value_double(v)));
        case FieldKind::Boolean: // the old engine's True was -1: any non-zero value is True
            return DbValue(type == SQLITE_INTEGER ? sqlite3_value_int64(v) != 0
                                                  : sqlite3_value_double(v) != 0);
        case FieldKind::Double:
            return DbValue(sqlite3_value_double(v));
        case FieldKind::Text:
        case FieldKind::Memo:
        case FieldKind::Date:
            break; // a number in a text field reads as its text
        default:
            return type == SQLITE_INTEGER ? DbValue(static_cast<long long>(sqlite3_value_int64(v)))
                                          : DbValue(sqlite3_value_double(v));
        }
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    QString s = Utf8KeepingBom(text, sqlite3_value_bytes(v));
    if (kind == FieldKind::Boolean)
        return DbValue(DbValue(s).toBool());
    return DbValue(std::move(s));
}

// ---- the connection ----

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

bool Connection::setError(const QString& message, int code)
{
    m_error = message;
    m_errorCode = code;
    return false;
}

bool Connection::setSqliteError()
{
    if (!m_db)
        return setError(QStringLiteral("The database is not open."), SQLITE_MISUSE);
    return setError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
}

// Tries after a busy refusal while a connection is prepared.
constexpr int OpenRetries = 6;

bool Connection::open(const QString& path, int flags)
{
    close();
    clearError();
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !(flags & Create)))
        return setError(QStringLiteral("The database file \"%1\" does not exist.").arg(path),
                        SQLITE_CANTOPEN);
    if (!info.exists()) {
        // Made here, owner-only, so that SQLite (and its journal, which takes the file's mode) never
        // creates it readable by others.
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return setError(QStringLiteral("The database file \"%1\" cannot be created.").arg(path),
                            SQLITE_CANTOPEN);
        ::close(fd);
    }
    if (!(flags & NoInUseLock)) {
        m_lock = DbFileLock::tryShared(path);
        if (!m_lock.isLocked())
            return setError(
                QStringLiteral("The database \"%1\" is being replaced or repaired by another program; "
                               "try again when it has finished.")
                    .arg(path),
                SQLITE_BUSY);
    }
    // Each connection belongs to one thread, so SQLite's per-call locking only costs time.
    const int mode =
        ((flags & ReadOnly) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    configureLibraryOnce();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, mode, nullptr);
    m_db = db;
    if (rc != SQLITE_OK) {
        setSqliteError();
        close();
        return false;
    }
    m_path = path;
    ++m_generation;
    sqlite3_extended_result_codes(m_db, 1);
    // No statement puts a tokenizer into the connection: the program uses none, and one given by
    // its address would run whatever is found there.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    const bool wait = !(flags & NoWait);
    setBusyTimeout(wait ? BusyTimeoutMs : 0);
    // The first statement reads the file header, so a file that is no database fails here. Other
    // programs writing hard may keep it busy past the busy time: a start waits and tries again.
    const auto prepare = [this] {
        return rawExecute("PRAGMA journal_mode=DELETE") && rawExecute("PRAGMA synchronous=FULL") &&
               rawExecute("PRAGMA foreign_keys=OFF") && rawExecute("SELECT count(*) FROM sqlite_master");
    };
    bool ready = prepare();
    for (int attempt = 1; wait && !ready && attempt <= OpenRetries && (m_errorCode & 0xff) == SQLITE_BUSY;
         ++attempt) {
        QThread::msleep(static_cast<unsigned long>(25 * attempt * attempt));
        ready = prepare();
    }
    if (!ready || !RegisterSqlFunctions(m_db)) {
        if (ready)
            setSqliteError();
        const QString error = m_error;
        const int code = m_errorCode;
        close();
        return setError(error, code);
    }
    return true;
}

bool Connection::close()
{
    m_levels.clear(); // queued work of an unfinished transaction is dropped with it
    clearCache();
    bool ok = true;
    if (m_db) {
        ok = sqlite3_close_v2(m_db) == SQLITE_OK; // rolls back an open transaction
        m_db = nullptr;
    }
    m_lock.release();
    m_path.clear();
    return ok;
}

void Connection::clearCache()
{
    for (auto& entry : m_cache)
        sqlite3_finalize(entry->stmt);
    m_cache.clear();
}

sqlite3_stmt* Connection::prepare(const QString& sql, BoundTexts** room)
{
    if (!m_db) {
        setError(QStringLiteral("The database is not open."), SQLITE_MISUSE);
        return nullptr;
    }
    for (auto& entry : m_cache) {
        // A caller that runs one statement again passes the text the entry shares: found without
        // comparing a long INSERT character by character for every row.
        if (!entry->inUse && entry->sql.size() == sql.size() &&
            (entry->sql.constData() == sql.constData() || entry->sql == sql)) {
            entry->inUse = true;
            if (room)
                *room = &entry->texts;
            return entry->stmt;
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), utf8.size(), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) !=
        SQLITE_OK) {
        setSqliteError();
        return nullptr;
    }
    if (!stmt) {
        setError(QStringLiteral("The statement is empty."), SQLITE_MISUSE);
        return nullptr;
    }
    if (tail && !SqlText::isBlank(QString::fromUtf8(tail, utf8.constData() + utf8.size() - tail))) {
        sqlite3_finalize(stmt);
        setError(QStringLiteral("Only one statement can be run at a time."), SQLITE_MISUSE);
        return nullptr;
    }
    if (m_cache.size() >= CacheSize) {
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            if (!(*it)->inUse) {
                sqlite3_finalize((*it)->stmt);
                m_cache.erase(it);
                break;
            }
        }
    }
    if (m_cache.size() < CacheSize) {
        auto entry = std::make_unique<CachedStatement>();
        entry->sql = sql;
        entry->stmt = stmt;
        entry->inUse = true;
        if (room)
            *room = &entry->texts;
        m_cache.push_back(std::move(entry));
    }
    return stmt;
}

void Connection::release(sqlite3_stmt* stmt)
{
    for (auto& entry : m_cache) {
        if (entry->stmt == stmt) {
            sqlite3_reset(stmt);
            entry->inUse = false;
            // The room of a long text bound once is not held for as long as the statement is; its
            // bindings go with it. Otherwise they point into the room still held, and every use
            // binds all the values again before it steps.
            if (entry->texts.bytes.size() > KeptTextRoom) {
                sqlite3_clear_bindings(stmt);
                entry->texts = BoundTexts();
            }
            return;
        }
    }
    sqlite3_finalize(stmt);
}

bool Connection::bind(sqlite3_stmt* stmt, const DbParams& params, BoundTexts& texts)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        return setError(
            QStringLiteral("The statement takes %1 values; %2 were given.").arg(expected).arg(params.size()),
            SQLITE_RANGE);
    // Room for every text at once, so that none moves while the others are bound: 3 bytes a
    // UTF-16 unit at most. The room only grows, and keeps what it had.
    size_t room = 0;
    for (const DbValue& v : params) {
        if (const QString* text = v.text())
            room += 3 * size_t(text->size());
    }
    if (texts.bytes.size() < room)
        texts.bytes.resize(room);
    texts.ends.clear();
    char* const start = texts.bytes.data();
    char* out = start;
    for (int i = 0; i < expected; ++i) {
        const DbValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case DbValue::Type::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case DbValue::Type::Integer:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toInt64());
            break;
        case DbValue::Type::Boolean:
            rc = sqlite3_bind_int(stmt, i + 1, v.toBool() ? 1 : 0);
            break;
        case DbValue::Type::Real:
        case DbValue::Type::Currency:
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        case DbValue::Type::Text: {
            // Bound in place, not copied: the text lives as long as the statement's use.
            char* const at = out;
            out = AppendUtf8(out, *v.text());
            texts.ends.push_back(static_cast<uint32_t>(out - start));
            rc = sqlite3_bind_text(stmt, i + 1, at, static_cast<int>(out - at), SQLITE_STATIC);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return setSqliteError();
    }
    return true;
}

bool Connection::rawExecute(const char* sql, bool keepError)
{
    const QString error = m_error;
    const int code = m_errorCode;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        setSqliteError();
    sqlite3_finalize(stmt);
    if (keepError && !error.isEmpty())
        setError(error, code);
    return ok;
}

bool Connection::rawExecuteKept(const QString& sql, bool keepError)
{
    const QString error = m_error;
    const int code = m_errorCode;
    sqlite3_stmt* stmt = prepare(sql);
    int rc = SQLITE_ERROR;
    if (stmt) {
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE)
            setSqliteError();
        release(stmt);
    }
    if (keepError && !error.isEmpty())
        setError(error, code);
    return rc == SQLITE_DONE;
}

bool Connection::writesRefused()
{
    for (const Level& level : m_levels) {
        if (!level.begun)
            return !setError(QStringLiteral("The transaction could not begin, so nothing is written: %1")
                                 .arg(m_error.isEmpty() ? QStringLiteral("the database is busy") : m_error),
                             SQLITE_BUSY);
    }
    return false;
}

bool Connection::execute(const QString& sql, const DbParams& params)
{
    clearError();
    m_changes = 0;
    if (writesRefused())
        return false;
    StatementUse use(*this, sql, params);
    if (!use.ok())
        return false;
    int rc;
    do {
        rc = use.step();
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE)
        return false;
    m_changes = sqlite3_changes(m_db);
    return true;
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_handler(m_db, milliseconds > 0 ? &Connection::busyWait : nullptr, this);
}

// Waits out another program's lock in short steps of random length, where SQLite's own wait
// grows its steps to a tenth of a second: a writer that has waited long asks for the lock as
// often as one that has just come, so it is not passed over while the others take turns.
int Connection::busyWait(void* connection, int count)
{
    auto* c = static_cast<Connection*>(connection);
    if (count == 0)
        c->m_busySince.start();
    if (c->m_busySince.elapsed() >= c->m_busyTimeoutMs)
        return 0;
    const int ceilingUs = 1000 * qMin(1 + count, 8);
    QThread::usleep(static_cast<unsigned long>(ceilingUs / 4 + QRandomGenerator::global()->bounded(ceilingUs)));
    return 1;
}

int64_t Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

RecordsetPtr Connection::openRecordset(const QString& sql, const DbParams& params)
{
    auto rs = std::make_unique<Recordset>();
    if (!rs->load(this, sql, params))
        return nullptr;
    return rs;
}

RecordsetPtr Connection::openReadOnly(const QString& sql, const DbParams& params)
{
    auto rs = std::make_unique<Recordset>();
    if (!rs->load(this, sql, params, true))
        return nullptr;
    return rs;
}

bool Connection::isReadingStatement(const QString& sql)
{
    const QString text = SqlText::stripComments(sql).trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text[end].isLetter() || text[end] == QLatin1Char('_')))
        ++end;
    const QString first = text.left(end);
    for (const char* word : {"SELECT", "WITH", "VALUES"}) {
        if (first.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Connection::statementReads(const QString& sql)
{
    clearError();
    if (!isReadingStatement(sql))
        return refuseChange();
    const QueryOnly queryOnly(this);
    clearError();
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt)
        return false;
    const bool reads = sqlite3_stmt_readonly(stmt) != 0 && (sqlite3_step(stmt) & 0xff) != SQLITE_READONLY;
    release(stmt);
    return reads || refuseChange();
}

bool Connection::refuseChange()
{
    return setError(QStringLiteral("The statement would change the database; only a statement that reads rows "
                                   "(SELECT, WITH ... SELECT or VALUES) can be run here."),
                    SQLITE_AUTH);
}

RecordsetPtr Connection::openForAppend(const QString& table)
{
    return openRecordset(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(db_QuoteName(table)));
}

DbValue Connection::getResult(const QString& sql, const DbParams& params)
{
    clearError();
    StatementUse use(*this, sql, params);
    if (!use.ok())
        return DbValue();
    // A statement that writes (UPDATE ... RETURNING) is refused, as execute() refuses it, inside a
    // guard that could not begin: it would otherwise commit on its own, outside the guard.
    if (!sqlite3_stmt_readonly(use.get()) && writesRefused())
        return DbValue();
    if (use.step() != SQLITE_ROW)
        return DbValue();
    int column = 0;
    for (int i = 0; i < sqlite3_column_count(use.get()); ++i) {
        if (QString::fromUtf8(sqlite3_column_name(use.get(), i))
                .compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0) {
            column = i;
            break;
        }
    }
    int size = 0;
    DbValue value =
        readColumn(use.get(), column, kindOfDeclaredType(sqlite3_column_decltype(use.get(), column), &size));
    // A statement that changes rows (UPDATE ... RETURNING) is run to its end before it is handed back.
    if (sqlite3_stmt_readonly(use.get()))
        return value;
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? value : DbValue();
}

bool Connection::tableExists(const QString& table)
{
    if (table.isEmpty())
        return false;
    return !getResult(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? "
                               "COLLATE NOCASE"),
                {table})
                .isNull();
}

void Connection::afterCommit(std::function<void()> work)
{
    if (!work)
        return;
    if (!m_levels.empty()) {
        m_levels.back().hooks.push_back(std::move(work));
        return;
    }
    try {
        work();
    } catch (...) {
        // Queued work is a notice; its failure must not undo or interrupt the caller's command.
    }
}
