#include "TextExport.h"

#include "Broadcast.h"
#include "Database.h"
#include "LogFile.h"
#include "Prompt.h"
#include "RecordKeys.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace {
const QString ExportErrorTitle = QStringLiteral("Export Error");
const QString ImportErrorTitle = QStringLiteral("Import Error");
constexpr int MaxSchemaErrors = 51;
constexpr int MaxRefusalsListed = 10;

void say(const PortFeedback& fb, const QString& text)
{
    if (fb.status)
        fb.status(text);
}

void progress(const PortFeedback& fb, qint64 done, qint64 total)
{
    if (fb.progress)
        fb.progress(total > 0 ? static_cast<int>(qMin<qint64>(100, done * 100 / total)) : 0);
}

// ---- item forms ----

QString quoted(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// One value as an item: by the field's kind for Booleans, otherwise by what the value holds, so
// a text found in a number column is still quoted.
QString valueItem(const Field& field)
{
    const DbValue v = field.value();
    if (v.isNull())
        return QStringLiteral("\"\"");
    if (field.kind() == FieldKind::Boolean || v.type() == DbValue::Type::Boolean)
        return v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    switch (v.type()) {
    case DbValue::Type::Integer:
        return QString::number(v.toInt64());
    case DbValue::Type::Currency:
        return v.toCurrency().toString();
    case DbValue::Type::Real:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        break;
    }
    return quoted(field.kind() == FieldKind::Date ? field.toString() : v.toString());
}

// ---- the reader ----

struct Item {
    QString text;
    bool quoted = false;
};

// Items separated by commas and line ends; inside quotes a doubled quote is one quote and commas
// and line breaks are part of the text.
class ItemReader {
public:
    explicit ItemReader(const QString& text) : m_t(text) {}

    bool next(Item& item)
    {
        const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        const auto lineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
        if (!m_afterComma) {
            while (m_pos < m_t.size() && (blank(m_t[m_pos]) || lineEnd(m_t[m_pos])))
                ++m_pos;
            if (m_pos >= m_t.size())
                return false;
        }
        m_afterComma = false;
        while (m_pos < m_t.size() && blank(m_t[m_pos]))
            ++m_pos;
        item = Item();
        if (m_pos < m_t.size() && m_t[m_pos] == QLatin1Char('"')) {
            item.quoted = true;
            ++m_pos;
            while (m_pos < m_t.size()) {
                const QChar c = m_t[m_pos++];
                if (c != QLatin1Char('"')) {
                    item.text += c;
                } else if (m_pos < m_t.size() && m_t[m_pos] == QLatin1Char('"')) {
                    item.text += c;
                    ++m_pos;
                } else {
                    break;
                }
            }
            // Anything between the closing quote and the separator is not part of the item.
            while (m_pos < m_t.size() && m_t[m_pos] != QLatin1Char(',') && !lineEnd(m_t[m_pos]))
                ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_t.size() && m_t[m_pos] != QLatin1Char(',') && !lineEnd(m_t[m_pos]))
                ++m_pos;
            item.text = m_t.mid(start, m_pos - start).trimmed();
            if (item.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
                item.text = QStringLiteral("True");
            else if (item.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
                item.text = QStringLiteral("False");
        }
        if (m_pos < m_t.size() && m_t[m_pos] == QLatin1Char(',')) {
            ++m_pos;
            m_afterComma = true; // an item follows, even an empty one
        }
        return true;
    }

private:
    QString m_t;
    qsizetype m_pos = 0;
    bool m_afterComma = false;
};

bool isTag(const Item& item, const char* tag)
{
    return item.text.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

// The table's name as the schema spells it; empty when it is no user table.
QString userTableName(const QString& name)
{
    if (name.isEmpty())
        return {};
    return db_GetResult(QStringLiteral(
                            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE "
                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                        {name})
        .toString();
}

// The key field of a user table as the schema spells it; empty when it has none.
QString keyFieldOf(const QString& table)
{
    return db_RecordKeyField(table, db_TableFieldNames(table));
}

// The ids that rows remaining after the import hold: those of every table the import does not
// empty, read once when first asked, and those of the records taken so far. An id is unique across
// the whole database; a row of a table the import empties later holds none that remains.
class IdsInUse {
public:
    explicit IdsInUse(const QSet<QString>& emptied = {}) : m_emptied(emptied) {}

    bool contains(qint64 id)
    {
        load();
        for (const QSet<qint64>& ids : std::as_const(m_byTable)) {
            if (ids.contains(id))
                return true;
        }
        return false;
    }
    void forget(const QString& table)
    {
        load();
        m_byTable.remove(table.toLower());
    }
    void add(const QString& table, qint64 id)
    {
        load();
        m_byTable[table.toLower()].insert(id);
    }

private:
    void load()
    {
        if (m_loaded)
            return;
        m_loaded = true;
        for (const QString& table : db_UserTables()) {
            const QString key = keyFieldOf(table);
            if (key.isEmpty() || m_emptied.contains(table.toLower()))
                continue;
            QSet<qint64>& ids = m_byTable[table.toLower()];
            auto rs = db_OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                           .arg(db_QuoteName(key), db_QuoteName(table)));
            for (; rs && !rs->IsEOF(); rs->MoveNext())
                ids.insert(rs->field(0).toInt64());
        }
    }

    QSet<QString> m_emptied; // lower case
    bool m_loaded = false;
    QHash<QString, QSet<qint64>> m_byTable;
};

// A record's id as the file gives it: a whole number from 1 to LargestRecordId (0 means no record),
// else why not.
QString idProblem(const QString& text, qint64& id)
{
    id = 0;
    const QString t = text.trimmed();
    bool ok = false;
    qint64 whole = t.toLongLong(&ok);
    if (!ok) {
        const double d = t.toDouble(&ok);
        ok = ok && std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e18;
        whole = ok ? static_cast<qint64>(d) : 0;
    }
    if (!ok || whole < 1 || whole > LargestRecordId)
        return QStringLiteral("the id \"%1\" is not a whole number from 1 to %2").arg(t).arg(LargestRecordId);
    id = whole;
    return {};
}

// After an import the id counter stands above every id in use, so no new record takes the id of
// one loaded. An empty or unusable counter stays empty (seeded at the next id, as in a new
// database) unless that seed would not clear the ids. False when the counter cannot be written.
bool keepIdCounterAboveIds()
{
    qint64 largest = 0;
    for (const QString& table : db_UserTables()) {
        const QString key = keyFieldOf(table);
        if (!key.isEmpty())
            largest = qMax(largest, db_GetResult(QStringLiteral("SELECT Max(%1) FROM %2")
                                                     .arg(db_QuoteName(key), db_QuoteName(table)))
                                        .toInt64());
    }
    const DbValue stored = db_GetResult(QStringLiteral("SELECT NextId FROM Configuration"));
    const DbValue counter = stored.isNull() || stored.toInt64() < 1 ? DbValue() : stored;
    DbValue wanted = counter;
    if (counter.isNull()) {
        if (largest > 0 && db_IdSeed() <= largest)
            wanted = static_cast<long long>(largest + 1);
    } else if (counter.toInt64() <= largest) {
        wanted = static_cast<long long>(largest + 1);
    }
    if (wanted.isNull() == stored.isNull() && wanted.toInt64() == stored.toInt64())
        return true;
    return db_Execute(QStringLiteral("UPDATE Configuration SET NextId = ?"), {wanted});
}

// Errors of the database after which loading cannot go on: the record is not at fault.
bool stopsImport(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return false;
    default:
        return true;
    }
}

// Both passes walk the file the same way; the second also loads, so a file can never be loaded
// differently from the way it was checked.
class ImportWalk {
public:
    // emptied: the tables the import empties (lower case), known from the check pass; their rows'
    // ids are not in use.
    ImportWalk(const QString& text, ImportReport& report, bool load, bool overwrite,
               const QSet<QString>& emptied = {})
        : m_reader(text), m_r(report), m_load(load), m_overwrite(overwrite), m_ids(emptied)
    {
    }

    // False when the walk stopped at an error (m_r.error).
    bool run(const PortFeedback& fb, int recordsInFile)
    {
        Item item;
        while (m_r.error.isEmpty() && m_reader.next(item)) {
            ++m_r.position;
            if (isTag(item, "Table"))
                tableBlock();
            else if (isTag(item, "Fields"))
                fieldsBlock();
            else if (isTag(item, "Record"))
                recordBlock(fb, recordsInFile);
            else
                ++m_r.invalidItems;
        }
        if (m_r.error.isEmpty() && !m_load)
            checkIds();
        return m_r.error.isEmpty();
    }

    bool loadedConfiguration() const { return m_loadedConfiguration; }
    // The tables that loading this file empties (lower case): with overwrite, every table the file
    // names but Configuration, whose one row is replaced record by record.
    QSet<QString> emptiedTables() const { return m_overwrite ? m_emptied : QSet<QString>(); }

private:
    // Items up to the closing tag; false when the file ends first.
    bool readUpTo(const char* closing, QList<Item>& items)
    {
        Item item;
        while (m_reader.next(item)) {
            if (isTag(item, closing))
                return true;
            items << item;
        }
        return false;
    }

    void tableBlock()
    {
        Item name, closing;
        const bool hasName = m_reader.next(name);
        const bool hasClosing = hasName && m_reader.next(closing);
        const QString table = userTableName(hasName ? name.text : QString());
        if (table.isEmpty())
            m_r.error = QStringLiteral("invalid table name specified.");
        if (!hasClosing || !isTag(closing, "/Table"))
            m_r.error = QStringLiteral("expected /Table not present.");
        ++m_r.tables;
        // Field names are checked against one table; a new table needs its own Fields block.
        m_table = table;
        m_tableKey = table.isEmpty() ? QString() : keyFieldOf(table);
        m_fields.clear();
        m_keyAt = -1;
        m_rs.reset();
        // The one Configuration row: a second block would replace what the first loaded.
        if (m_r.error.isEmpty() && isConfiguration() && ++m_configurationBlocks > 1)
            m_r.error = QStringLiteral("the file holds more than one Configuration table; the database keeps one "
                                       "configuration record.");
        if (m_r.error.isEmpty()) {
            if (m_load) {
                startTable();
            } else {
                if (!isConfiguration())
                    m_emptied.insert(m_table.toLower());
                m_rs = db_OpenForAppend(m_table); // to try each record against the table's fields
            }
        }
    }

    bool isConfiguration() const
    {
        return m_table.compare(QLatin1String("Configuration"), Qt::CaseInsensitive) == 0;
    }

    void fieldsBlock()
    {
        QList<Item> items;
        const bool closed = readUpTo("/Fields", items);
        m_fields.clear();
        m_keyAt = -1;
        QSet<QString> named;
        QString twice; // a field named again: the record's last value would be stored, not the one checked
        for (const Item& item : items) {
            if (m_keyAt < 0 && db_IsRecordKey(m_table, item.text))
                m_keyAt = static_cast<int>(m_fields.size());
            if (twice.isEmpty() && named.contains(item.text.toLower()))
                twice = item.text;
            named.insert(item.text.toLower());
            m_fields << item.text;
        }
        if (m_table.isEmpty())
            m_r.error = QStringLiteral("field names specified before valid table name.");
        else if (m_fields.isEmpty())
            m_r.error = QStringLiteral("no field names specified.");
        else if (!db_CheckFieldNames(m_table, m_fields))
            m_r.error = QStringLiteral("invalid field name specified.");
        else if (!twice.isEmpty())
            m_r.error = QStringLiteral("the field %1 is named twice.").arg(twice);
        else if (!closed)
            m_r.error = QStringLiteral("expected /Fields not present.");
    }

    // A record's values are as many items as the fields in force, whatever they hold (a text
    // "/Record" among them), and then its closing tag: closed is false when the file ends first,
    // and values hold one item too many when the tag is not where it belongs, or one too few when
    // the file ends just after a closing tag taken for the last value.
    bool readRecord(QList<Item>& values)
    {
        Item item;
        while (values.size() < m_fields.size()) {
            if (!m_reader.next(item))
                return false;
            values << item;
        }
        if (!m_reader.next(item)) {
            if (values.isEmpty() || !isTag(values.back(), "/Record"))
                return false;
            values.removeLast();
            return true;
        }
        if (!isTag(item, "/Record"))
            values << item;
        return true;
    }

    void recordBlock(const PortFeedback& fb, int recordsInFile)
    {
        ++m_r.records;
        QList<Item> values;
        const bool closed = m_table.isEmpty() ? readUpTo("/Record", values) : readRecord(values);
        if (m_table.isEmpty())
            m_r.error = QStringLiteral("a record was specified before valid table name.");
        else if (values.size() != m_fields.size())
            m_r.error = QStringLiteral("record did not contain correct amount of fields.");
        else if (!closed)
            m_r.error = QStringLiteral("expected /Record not present.");
        else if (isConfiguration() && ++m_configurationRecords > 1)
            m_r.error = QStringLiteral("the Configuration table of the file holds more than one record; the "
                                       "database keeps one configuration record.");
        if (!m_r.error.isEmpty())
            return;
        if (m_load) {
            storeRecord(values);
            progress(fb, m_r.records, recordsInFile);
        } else {
            tryRecord(values);
        }
    }

    // The check pass: would the table take the record as it is? Nothing is written. Whether its id
    // is free is known only once the whole file is read (checkIds): a table named later is emptied
    // before its records load, and so frees the ids its rows hold now.
    void tryRecord(const QList<Item>& values)
    {
        Checked checked{m_r.position, m_table, 0, {}};
        checked.why = recordIdProblem(values, checked.id);
        if (checked.why.isEmpty() && m_rs && m_rs->AddNew()) {
            for (int i = 0; i < values.size(); ++i) {
                if (!m_rs->setField(m_fields.at(i), DbValue(values.at(i).text))) {
                    checked.why = m_rs->lastError();
                    break;
                }
            }
            m_rs->CancelUpdate();
        }
        m_checked.push_back(std::move(checked));
    }

    // The check pass's refusals in file order, ids tried as loading will try them.
    void checkIds()
    {
        IdsInUse ids(emptiedTables());
        for (Checked& c : m_checked) {
            if (c.why.isEmpty() && c.id != 0 && ids.contains(c.id))
                c.why = alreadyUsed(c.id);
            if (!c.why.isEmpty())
                refuse(c.position, c.table, c.why);
            else if (c.id != 0)
                ids.add(c.table, c.id);
        }
        m_checked.clear();
    }

    void refuse(int position, const QString& table, const QString& why)
    {
        ++m_r.refused;
        if (m_r.refusals.size() < MaxRefusalsListed)
            m_r.refusals << QStringLiteral("Line %1 (%2): %3").arg(position).arg(table, why);
    }

    static QString alreadyUsed(qint64 id)
    {
        return QStringLiteral("the id %1 is already used by another record").arg(id);
    }

    void startTable()
    {
        // The single Configuration row is replaced only by a record the database takes, in that
        // record's savepoint (storeRecord), with or without overwrite, as no record gets an id
        // without it. A table named again in a later block is not emptied again: that would drop
        // the rows its earlier blocks loaded.
        const bool firstBlock = !m_emptied.contains(m_table.toLower());
        m_emptied.insert(m_table.toLower());
        if (!isConfiguration() && m_overwrite && firstBlock)
            emptyTable();
        if (m_r.error.isEmpty()) {
            m_rs = db_OpenForAppend(m_table);
            if (!m_rs)
                m_r.error =
                    QStringLiteral("the table %1 could not be opened: %2").arg(m_table, db_LastError());
        }
    }

    void emptyTable()
    {
        if (!db_Execute(QStringLiteral("DELETE FROM ") + db_QuoteName(m_table)))
            m_r.error = QStringLiteral("the table %1 could not be emptied: %2").arg(m_table, db_LastError());
        else
            m_ids.forget(m_table);
    }

    // Why the record's id cannot be stored, when the table has a key; id is then the id (0 when the
    // table has none). A record of such a table that leaves its key out would be stored without one.
    QString recordIdProblem(const QList<Item>& values, qint64& id) const
    {
        id = 0;
        if (m_keyAt < 0)
            return m_tableKey.isEmpty()
                       ? QString()
                       : QStringLiteral("the record gives no id (the field %1 is not among the fields)").arg(m_tableKey);
        return idProblem(values.at(m_keyAt).text, id);
    }

    // An empty counter is no counter: Null, so the next id is seeded as in a new database (as is one
    // below 1). A counter past the ids a record can have, or not whole, is not taken: the
    // database's own stays. A text that is no number is the field's to refuse.
    DbValue valueFor(int i, const QList<Item>& values) const
    {
        const QString& text = values.at(i).text;
        if (isConfiguration() && m_fields.at(i).compare(QLatin1String("NextId"), Qt::CaseInsensitive) == 0) {
            if (text.trimmed().isEmpty())
                return DbValue();
            bool number = false;
            const double d = text.trimmed().toDouble(&number);
            qint64 counter = 0;
            if (number && d >= 1 && !idProblem(text, counter).isEmpty())
                return m_keptCounter;
        }
        return DbValue(text);
    }

    void storeRecord(const QList<Item>& values)
    {
        Transaction savepoint;
        QString why;
        if (isConfiguration()) {
            const DbValue stored = db_GetResult(QStringLiteral("SELECT NextId FROM Configuration"));
            qint64 counter = 0;
            m_keptCounter = !stored.isNull() && idProblem(stored.toString(), counter).isEmpty()
                                ? DbValue(static_cast<long long>(counter))
                                : DbValue();
            emptyTable();
            if (!m_r.error.isEmpty())
                return;
        }
        // A record is not stored with an id no record can have, nor over the id of one that stays
        // (its table is not emptied, or the file gives the id twice).
        qint64 id = 0;
        why = recordIdProblem(values, id);
        bool refused = !why.isEmpty();
        if (!refused && id != 0 && m_ids.contains(id)) {
            refused = true;
            why = alreadyUsed(id);
        }
        if (!refused)
            refused = !m_rs->AddNew();
        for (int i = 0; !refused && i < values.size(); ++i) {
            if (!m_rs->setField(m_fields.at(i), valueFor(i, values))) {
                refused = true;
                why = m_rs->lastError();
            }
        }
        if (!refused && !m_rs->Update()) {
            why = m_rs->lastError();
            sqlite3* handle = DbConnection().handle();
            if (stopsImport(sqlite3_extended_errcode(handle)) || sqlite3_get_autocommit(handle)) {
                m_r.error = QStringLiteral("the database refused to go on: %1").arg(why);
                return;
            }
            refused = true;
        }
        if (!refused && savepoint.commit()) {
            if (id != 0)
                m_ids.add(m_table, id);
            ++m_r.loaded;
            if (isConfiguration())
                m_loadedConfiguration = true;
            return;
        }
        m_rs->CancelUpdate();
        savepoint.rollback();
        refuse(m_r.position, m_table, why);
    }

    // A record of the check pass: where it stands, its table and id, and why the table would refuse
    // it (empty when it would take it).
    struct Checked {
        int position = 0;
        QString table;
        qint64 id = 0;
        QString why;
    };

    ItemReader m_reader;
    ImportReport& m_r;
    bool m_load;
    bool m_overwrite;
    QString m_table;
    QStringList m_fields;
    QString m_tableKey; // the key field of the table in force; empty when it has none
    int m_keyAt = -1;   // the position of the table's key among the fields in force
    IdsInUse m_ids;
    RecordsetPtr m_rs;
    bool m_loadedConfiguration = false;
    int m_configurationBlocks = 0;
    int m_configurationRecords = 0;
    QSet<QString> m_emptied; // tables (lower case) whose first block has begun
    std::vector<Checked> m_checked;
    DbValue m_keptCounter; // the database's counter, while a Configuration record loads
};

// Only blanks, line ends and separators (and a byte-order mark).
bool isBlankFile(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace() && c != QLatin1Char(',') && c != QChar(0xFEFF))
            return false;
    }
    return true;
}

QString importTotals(const ImportReport& r)
{
    return QStringLiteral("Total Tables  = %1\r\nTotal Records  = %2\r\n").arg(r.tables).arg(r.records);
}

void importFailed(ImportReport& r, const PortFeedback& fb, bool quiet, const QString& what,
                  const QString& status)
{
    if (!quiet)
        ShowMessage(what + r.error, ImportErrorTitle);
    say(fb, status);
    r.ok = false;
}
} // namespace

QStringList db_UserTables()
{
    QStringList names;
    auto rs = db_OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names << rs->field(0).toString();
    return names;
}

QStringList db_TableFieldNames(const QString& table)
{
    QStringList names;
    const QString name = userTableName(table);
    if (name.isEmpty())
        return names;
    auto rs = db_OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {name});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names << rs->field(0).toString();
    return names;
}

void db_GetSchema(int& tables, int& fields, int& records, QStringList* tableNames, int logFileNo)
{
    tables = fields = records = 0;
    int errors = 0;
    // False once the walk should give up.
    const auto failed = [&](const QString& sql) {
        ++errors;
        LogFileWrite(logFileNo, QStringLiteral("{*} Error %1 in db_GetSchema: %2")
                                    .arg(DbConnection().lastErrorCode())
                                    .arg(db_LastError()));
        LogFileWrite(logFileNo, QStringLiteral("{*} Last SQL called: ") + sql);
        if (errors < MaxSchemaErrors)
            return true;
        LogFileWrite(logFileNo,
                     QStringLiteral("{*} db_OpenSchema exiting due to excessive amounts of errors."));
        return false;
    };
    const QString listSql =
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE");
    auto rs = db_OpenRecordset(listSql);
    if (!rs) {
        failed(listSql);
        return;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->field(0).toString();
        ++tables;
        if (tableNames)
            tableNames->append(name);
        const QString fieldSql = QStringLiteral("SELECT Count(*) FROM pragma_table_info(?)");
        const DbValue fieldCount = db_GetResult(fieldSql, {name});
        if (fieldCount.isNull() && !failed(fieldSql + QStringLiteral(" [") + name + QLatin1Char(']')))
            return;
        fields += fieldCount.toInt();
        const QString countSql = QStringLiteral("SELECT Count(*) AS RecordCount FROM ") + db_QuoteName(name);
        const DbValue rowCount = db_GetResult(countSql);
        if (rowCount.isNull() && !failed(countSql))
            return;
        records += rowCount.toInt();
    }
}

bool db_ExportTables(const QStringList& tables, const QString& path, const PortFeedback& fb)
{
    if (fb.progress)
        fb.progress(0);
    if (tables.isEmpty() || path.isEmpty())
        return false;
    qint64 total = 0;
    QList<int> counts;
    for (const QString& table : tables) {
        counts << db_RecordCount(table);
        total += counts.back();
    }
    say(fb, QStringLiteral("Status: Exporting %1 records ...").arg(total));

    QSaveFile file(path);
    const auto writeFailed = [&](const QString& reason) {
        file.cancelWriting();
        ShowMessage(QStringLiteral("The export file %1 could not be written: %2").arg(path, reason),
                    ExportErrorTitle);
        say(fb, QStringLiteral("Status: Export failed."));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return writeFailed(file.errorString());
    // The file holds every record of the chosen tables, personal data among them.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto line = [&](const QString& text) { file.write(text.toUtf8() + "\r\n"); };
    qint64 written = 0;
    for (int t = 0; t < tables.size(); ++t) {
        if (counts.at(t) == 0)
            continue; // an empty table gets no blocks at all
        auto rs = db_OpenRecordset(QStringLiteral("SELECT * FROM ") + db_QuoteName(tables.at(t)));
        if (!rs)
            return writeFailed(db_LastError());
        line(QStringLiteral("\"Table\",%1,\"/Table\"").arg(quoted(tables.at(t))));
        QString names = QStringLiteral("\"Fields\"");
        for (const FieldInfo& f : rs->fields())
            names += QLatin1Char(',') + quoted(f.name);
        line(names + QStringLiteral(",\"/Fields\""));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QString record = QStringLiteral("\"Record\"");
            for (int c = 0; c < rs->FieldCount(); ++c)
                record += QLatin1Char(',') + valueItem(rs->field(c));
            line(record + QStringLiteral(",\"/Record\""));
            ++written;
            progress(fb, written, total);
            if (fb.yield)
                fb.yield();
        }
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        return writeFailed(file.errorString());
    // The rows actually written: another program may have changed a table since it was counted.
    say(fb, QStringLiteral(
                "Status: Export completed.\r\nTotal Tables Written = %1\r\nTotal Records Written = %2\r\n")
                .arg(tables.size())
                .arg(written));
    return true;
}

ImportReport db_ImportFileReport(const QString& path, const PortFeedback& fb, bool testOnly, bool overwrite,
                                 bool quiet)
{
    ImportReport r;
    if (fb.progress)
        fb.progress(0);
    QString text;
    QSet<QString> emptied;
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        r.error = QStringLiteral("input file could not be found.");
    } else if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("input file could not be read (%1).").arg(file.errorString());
    } else {
        const QByteArray bytes = file.readAll();
        file.close();
        text = DecodeUtf8OrWindows1252(bytes);
        say(fb, QStringLiteral("Starting Import ..."));
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            r.error = QStringLiteral("the file is UTF-16 text; an export file is UTF-8 text. Nothing was imported.");
        } else {
            ImportWalk check(text, r, false, overwrite);
            check.run(fb, 0);
            emptied = check.emptiedTables();
            // An export of tables without rows is an empty file; text without one table is no export.
            if (r.error.isEmpty() && r.tables == 0 && !isBlankFile(text))
                r.error = QStringLiteral("the file holds no table in the form of an export file "
                                         "(\"Table\",\"<name>\",\"/Table\"). Nothing was imported.");
        }
    }
    if (!r.error.isEmpty()) {
        importFailed(
            r, fb, quiet, QStringLiteral("An error occured while reading the import file, "),
            QStringLiteral("Status: An error occured with the import file at line %1").arg(r.position));
        return r;
    }
    if (testOnly) {
        say(fb, QStringLiteral("Status: Import test succeeded ...\r\n") + importTotals(r) +
                    QStringLiteral("Invalid lines  = %1\r\n").arg(r.invalidItems));
        r.ok = true;
        return r;
    }

    // Records the tables would refuse are lost for good when their table is emptied first: the
    // user decides before anything is written, and no question waits inside the transaction.
    if (overwrite && r.refused > 0 && !quiet &&
        !AskYesNo(QStringLiteral("%1 of the %2 records of the import file would be refused by the database, and "
                                 "the tables they belong to are emptied before the import:\r\n\r\n")
                          .arg(r.refused)
                          .arg(r.records) +
                      r.refusals.join(QStringLiteral("\r\n")) +
                      QStringLiteral("\r\n\r\nImport the other records anyway?"),
                  ImportErrorTitle, false)) {
        r.error = QStringLiteral("the import was cancelled; nothing was changed.");
        say(fb, QStringLiteral("Status: Import cancelled; the database is as it was."));
        r.ok = false;
        return r;
    }
    const ImportReport checked = r;
    r = ImportReport();
    Transaction tx;
    if (!tx.isActive() || !db_LastError().isEmpty()) {
        r = checked;
        r.error = QStringLiteral("the database could not be locked for the import: %1").arg(db_LastError());
    } else {
        ImportWalk walk(text, r, true, overwrite, emptied);
        if (walk.run(fb, checked.records) && !keepIdCounterAboveIds())
            r.error = QStringLiteral("the record id counter could not be set: %1").arg(db_LastError());
        if (r.error.isEmpty()) {
            if (walk.loadedConfiguration())
                db_AfterCommit([] { BroadcastNotifyUpdate(24, 1, 0); });
            if (!tx.commit())
                r.error = QStringLiteral("the import could not be saved: %1").arg(db_LastError());
        }
    }
    if (!r.error.isEmpty()) {
        tx.rollback();
        r.loaded = 0;
        r.refused = 0;
        importFailed(
            r, fb, quiet, QStringLiteral("An error occured while loading the import file, "),
            QStringLiteral("Status: The import stopped at line %1 and was undone; the database is as it "
                           "was.\r\n")
                    .arg(r.position) +
                r.error);
        return r;
    }
    r.ok = true;
    if (r.refused == 0) {
        say(fb, QStringLiteral("Status: Import completed.\r\n") + importTotals(r));
        return r;
    }
    say(fb,
        QStringLiteral("Status: Import completed with refused records.\r\n") + importTotals(r) +
            QStringLiteral("Records loaded  = %1\r\nRecords refused  = %2\r\n").arg(r.loaded).arg(r.refused) +
            r.refusals.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!quiet)
        ShowMessage(
            QStringLiteral("%1 of the %2 records of the import file were refused by the database and not "
                           "loaded; the other records were imported.\r\n\r\n")
                    .arg(r.refused)
                    .arg(r.records) +
                r.refusals.join(QStringLiteral("\r\n")),
            ImportErrorTitle, PromptKind::Warning);
    return r;
}

bool db_ImportFile(const QString& path, const PortFeedback& feedback, bool testOnly, bool overwrite,
                   bool quiet)
{
    const ImportReport r = db_ImportFileReport(path, feedback, testOnly, overwrite, quiet);
    return r.ok && r.refused == 0;
}

bool db_CheckFieldNames(const QString& table, const QStringList& fieldNames)
{
    const QStringList fields = db_TableFieldNames(table);
    if (fields.isEmpty())
        return false;
    for (const QString& name : fieldNames) {
        if (!fields.contains(name, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
