#include "Recordset.h"

#include "DbInternal.h"
#include "SqlText.h"
#include "ValueOrder.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The hidden column that carries each row's rowid; a name no table of the suite uses.
const QString RowidAlias = QStringLiteral("__moravex_rowid__");

// "mm/dd/yyyy" by its characters alone.
bool isStoredDateForm(const QString& text)
{
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A Date field holds the stored "mm/dd/yyyy" form where the text is a bare date, so a column of
// 'yyyy-mm-dd' texts computed by DateValue() reads like a stored date.
void normaliseDate(DbValue& v)
{
    if (v.type() != DbValue::Type::Text)
        return;
    const QString text = v.toString();
    if (isStoredDateForm(text))
        return; // already as a valid date would be written; an invalid one stays as it is
    if (text.size() <= 10) {
        const QDate d = db_ParseDate(text);
        if (d.isValid())
            v = db_DateText(d);
    }
}

bool isIsoDate(const QString& text)
{
    return text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') &&
           db_ParseDate(text).isValid();
}

// The kind of an expression column, from the values it gave.
FieldKind kindFromValues(const RowStore& cells, int column)
{
    bool anyText = false, anyReal = false, anyInteger = false, allIsoDates = true;
    for (int row = 0; row < cells.rows(); ++row) {
        switch (cells.typeAt(row, column)) {
        case DbValue::Type::Null:
            break;
        case DbValue::Type::Text:
            anyText = true;
            allIsoDates = allIsoDates && isIsoDate(cells.value(row, column).toString());
            break;
        case DbValue::Type::Real:
            anyReal = true;
            break;
        default:
            anyInteger = true;
            break;
        }
    }
    if (anyText)
        return allIsoDates && !anyReal && !anyInteger ? FieldKind::Date : FieldKind::Text;
    if (anyReal)
        return FieldKind::Double;
    return anyInteger ? FieldKind::Integer : FieldKind::Empty;
}

// Text to a number in the C locale; "" is 0 (the old engine's conversion of an empty entry).
std::optional<double> numberOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<bool> boolOf(const QString& text)
{
    const QString t = text.trimmed();
    static const char* yes[] = {"true", "yes", "on"};
    static const char* no[] = {"false", "no", "off", ""};
    for (const char* w : yes) {
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* w : no) {
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (const auto d = numberOf(t))
        return *d != 0;
    return std::nullopt;
}

// Whether the value is stored as it is: what convertForField would give is the value itself.
bool fitsAsGiven(const DbValue& in, const FieldInfo& f)
{
    if (f.kind == FieldKind::Empty)
        return true;
    switch (in.type()) {
    case DbValue::Type::Integer:
        return f.kind == FieldKind::Integer;
    case DbValue::Type::Real:
        return f.kind == FieldKind::Double;
    case DbValue::Type::Currency:
        return f.kind == FieldKind::Currency;
    case DbValue::Type::Boolean:
        return f.kind == FieldKind::Boolean;
    case DbValue::Type::Text:
        return f.kind == FieldKind::Memo ||
               (f.kind == FieldKind::Text && (f.definedSize <= 0 || in.text()->size() <= f.definedSize));
    case DbValue::Type::Null:
        return f.kind != FieldKind::Boolean;
    }
    return false;
}

// Converts a value for a field of the given kind, or explains why it cannot.
std::optional<DbValue> convertForField(const DbValue& in, const FieldInfo& f, QString& error)
{
    const auto refuse = [&](const QString& what) {
        error = QStringLiteral("The field %1 needs %2; \"%3\" is not one.").arg(f.name, what, in.toString());
        return std::nullopt;
    };
    const bool text = in.type() == DbValue::Type::Text;
    switch (f.kind) {
    case FieldKind::Boolean: {
        if (in.isNull())
            return DbValue(false);
        if (!text)
            return DbValue(in.toBool());
        if (const auto b = boolOf(in.toString()))
            return DbValue(*b);
        return refuse(QStringLiteral("Yes or No"));
    }
    case FieldKind::Integer: {
        if (in.isNull())
            return DbValue();
        if (!text && in.type() != DbValue::Type::Real)
            return DbValue(static_cast<long long>(in.toInt64()));
        const auto d = text ? numberOf(in.toString()) : std::optional<double>(in.toDouble());
        // Beyond 2^63 a double has no whole number to round to; it would be stored as garbage.
        if (!d || !std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
            return refuse(QStringLiteral("a whole number"));
        return DbValue(static_cast<long long>(DbValue(*d).toInt64()));
    }
    case FieldKind::Double: {
        if (in.isNull())
            return DbValue();
        if (!text)
            return DbValue(in.toDouble());
        const auto d = numberOf(in.toString());
        if (!d)
            return refuse(QStringLiteral("a number"));
        return DbValue(*d);
    }
    case FieldKind::Currency: {
        if (in.isNull())
            return DbValue();
        // An amount too large for the type would be cut to its largest value without a word.
        if (in.type() == DbValue::Type::Real &&
            !(std::fabs(in.toDouble()) < static_cast<double>(INT64_MAX / Currency::Scale)))
            return refuse(QStringLiteral("an amount"));
        if (!text)
            return DbValue(in.toCurrency());
        if (in.toString().trimmed().isEmpty())
            return DbValue(Currency());
        const auto c = Currency::parse(in.toString());
        if (!c)
            return refuse(QStringLiteral("an amount"));
        return DbValue(*c);
    }
    case FieldKind::Date: {
        if (in.isNull() || (text && in.toString().trimmed().isEmpty()))
            return DbValue();
        const QDate d = in.toDate();
        if (!d.isValid())
            return refuse(QStringLiteral("a date"));
        return DbValue(db_DateText(d));
    }
    case FieldKind::Text:
    case FieldKind::Memo: {
        if (in.isNull())
            return DbValue();
        QString s = in.toString();
        if (f.kind == FieldKind::Text && f.definedSize > 0 && s.size() > f.definedSize) {
            error = QStringLiteral("The field %1 holds at most %2 characters; the text has %3.")
                        .arg(f.name)
                        .arg(f.definedSize)
                        .arg(s.size());
            return std::nullopt;
        }
        return DbValue(std::move(s));
    }
    case FieldKind::Empty:
        break;
    }
    return in;
}

int compareValues(const DbValue& a, const DbValue& b, FieldKind kind)
{
    return db_CompareValues(a, b, kind);
}
} // namespace

// ---- Field ----

QString Field::name() const
{
    return m_rs ? m_rs->m_fields[m_index].name : QString();
}
FieldKind Field::kind() const
{
    return m_rs ? m_rs->m_fields[m_index].kind : FieldKind::Empty;
}
int Field::definedSize() const
{
    return m_rs ? m_rs->m_fields[m_index].definedSize : 0;
}
const DbValue& Field::nullValue()
{
    static const DbValue null;
    return null;
}

QString Field::toString() const
{
    if (kind() != FieldKind::Date) {
        const int row = storedRow();
        return row >= 0 ? m_rs->m_cells.stringAt(row, m_index) : ref().toString();
    }
    DbValue v = ref();
    normaliseDate(v);
    return v.toString();
}

// ---- opening ----

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

bool Recordset::fail(const QString& message)
{
    m_error = message;
    if (m_connection)
        m_connection->setError(message);
    return false;
}

// How a statement is tried (with the hidden rowid first where that can work), and what its
// result looked like the last time: the names, kinds and indexes of its columns. A statement read
// again and again (a record by its key, a lease's sums) then does not name, type and index its
// columns each time. The shape is used only while SQLite still describes the columns exactly so,
// so a changed table is described afresh.
struct RecordsetShape {
    std::vector<QByteArray> described; // name, declared type, table and column of each SQLite column
    QString baseTable;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName, exactName;
    QHash<QByteArray, int> utf8Name;
    // The statement that saves a row's changes to the set of fields last saved.
    std::vector<bool> updateMask;
    QString updateSql;
    // The fields read or written by name on a row, in the order the last row had them, as they
    // were spelt: a walk that names the same fields on every row compares each name with the one
    // it named in that place before, and looks a name up only where it differs.
    struct NamedUse {
        QString name;
        QByteArray utf8; // for a name written in the code; null for a QString
        int index = -1;
    };
    std::vector<NamedUse> namedUses;
};

namespace {
struct StatementPlan {
    QStringList attempts;
    int hiddenAttempt = -1;
    int plainAttempt = 0;
    int shapeAttempt = -1;
    std::shared_ptr<RecordsetShape> shape;
};

QByteArray describedText(const char* text)
{
    return text ? QByteArray(text) : QByteArray();
}

bool sameText(const QByteArray& kept, const char* text)
{
    return text ? !kept.isNull() && kept == text : kept.isNull();
}

std::vector<QByteArray> describe(sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    std::vector<QByteArray> out;
    out.reserve(4 * columns);
    for (int c = 0; c < columns; ++c) {
        out.push_back(describedText(sqlite3_column_name(stmt, c)));
        out.push_back(describedText(sqlite3_column_decltype(stmt, c)));
        out.push_back(describedText(sqlite3_column_table_name(stmt, c)));
        out.push_back(describedText(sqlite3_column_origin_name(stmt, c)));
    }
    return out;
}

bool describedAs(sqlite3_stmt* stmt, const std::vector<QByteArray>& kept)
{
    const int columns = sqlite3_column_count(stmt);
    if (static_cast<size_t>(4 * columns) != kept.size())
        return false;
    for (int c = 0; c < columns; ++c) {
        const QByteArray* k = &kept[4 * c];
        if (!sameText(k[0], sqlite3_column_name(stmt, c)) || !sameText(k[1], sqlite3_column_decltype(stmt, c)) ||
            !sameText(k[2], sqlite3_column_table_name(stmt, c)) ||
            !sameText(k[3], sqlite3_column_origin_name(stmt, c)))
            return false;
    }
    return true;
}

std::shared_ptr<StatementPlan> planFor(const QString& sql)
{
    // A connection is used by one thread at a time; each thread keeps its own plans.
    static constexpr int MaxPlans = 256;
    thread_local QHash<QString, std::shared_ptr<StatementPlan>> plans;
    if (const auto it = plans.constFind(sql); it != plans.constEnd())
        return *it;
    if (plans.size() >= MaxPlans)
        plans.clear();
    auto plan = std::make_shared<StatementPlan>();
    // Rows can be written back only when the result comes from one table: the rowid is asked for
    // alongside, and SQLite itself refuses it for joins, views and sub-selects. It goes after the
    // statement's own columns, so an ORDER BY that names columns by position still means them.
    const SqlText::SelectShape shape = SqlText::shapeOf(sql);
    if (shape.isSelect && !shape.distinct && !shape.compound && !shape.grouped && shape.from > 0) {
        plan->attempts << sql.left(shape.from) + QStringLiteral(", _rowid_ AS ") + RowidAlias +
                              QLatin1Char(' ') + sql.mid(shape.from);
        plan->hiddenAttempt = 0;
    }
    plan->plainAttempt = static_cast<int>(plan->attempts.size());
    plan->attempts << sql;
    // A compound select ordered by an expression must be wrapped before SQLite takes it.
    if (shape.compound && shape.orderBy > 0)
        plan->attempts << QStringLiteral("SELECT * FROM (") + sql.left(shape.orderBy) + QStringLiteral(") ") +
                              sql.mid(shape.orderBy);
    plans.insert(sql, plan);
    return plan;
}
} // namespace

bool Recordset::load(Connection* connection, const QString& sql, const DbParams& params, bool readsOnly)
{
    Close();
    m_connection = connection;
    m_generation = connection->generation();
    m_sql = sql;
    m_params = params;
    m_readsOnly = readsOnly;
    m_error.clear();
    connection->clearError();
    if (readsOnly && !Connection::isReadingStatement(sql))
        return refuseChange();
    const Connection::QueryOnly queryOnly(readsOnly ? connection : nullptr);
    connection->clearError();

    const std::shared_ptr<StatementPlan> plan = planFor(sql);
    QString plainError;
    int plainCode = 0;
    bool loaded = false;
    bool kept = false; // the columns as the plan's shape has them
    int attempt = 0;
    std::vector<QByteArray> described;
    QVarLengthArray<FieldKind, 64> kinds; // as the columns were read
    for (; attempt < plan->attempts.size(); ++attempt) {
        StatementUse use(*connection, plan->attempts[attempt], params);
        if (!use.ok()) {
            if (attempt == plan->plainAttempt || plainError.isEmpty()) {
                plainError = connection->lastError();
                plainCode = connection->lastErrorCode();
            }
            if (connection->lastErrorCode() == SQLITE_RANGE)
                break; // a wrong number of values: no other form does better
            continue;
        }
        sqlite3_stmt* stmt = use.get();
        if (readsOnly && !sqlite3_stmt_readonly(stmt))
            return refuseChange();
        // The columns are described after the first step: a table changed since the statement was
        // prepared is prepared again there.
        int rc = use.step();
        const bool hidden = attempt == plan->hiddenAttempt;
        const int columns = sqlite3_column_count(stmt) - (hidden ? 1 : 0); // the rowid comes last
        kept = plan->shape && plan->shapeAttempt == attempt && describedAs(stmt, plan->shape->described);
        if (kept) {
            m_shape = plan->shape;
            m_baseTable = m_shape->baseTable;
            m_fields = m_shape->fields;
        } else {
            described = describe(stmt);
            if (hidden)
                m_baseTable = QString::fromUtf8(sqlite3_column_table_name(stmt, columns));
            m_fields.resize(columns);
            for (int c = 0; c < columns; ++c) {
                FieldInfo& f = m_fields[c];
                f.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                f.kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, c), &f.definedSize);
                f.baseTable = QString::fromUtf8(sqlite3_column_table_name(stmt, c));
                f.baseColumn = QString::fromUtf8(sqlite3_column_origin_name(stmt, c));
                f.writable = !m_baseTable.isEmpty() && f.baseTable == m_baseTable;
                if (f.kind != FieldKind::Text)
                    f.definedSize = 0;
            }
        }
        m_cells.reset(columns);
        kinds.resize(columns);
        for (int c = 0; c < columns; ++c)
            kinds[c] = m_fields[c].kind;
        for (; rc == SQLITE_ROW; rc = use.step()) {
            m_rowids.push_back(hidden ? sqlite3_column_int64(stmt, columns) : 0);
            m_cells.appendRead(stmt, kinds.constData());
        }
        m_cells.endRead();
        if (rc != SQLITE_DONE) {
            plainError = connection->lastError();
            plainCode = connection->lastErrorCode();
            break;
        }
        loaded = true;
        break;
    }
    if (!loaded && readsOnly && (plainCode & 0xff) == SQLITE_READONLY)
        return refuseChange();
    if (!loaded) {
        Close();
        m_error = plainError;
        connection->setError(plainError, plainCode);
        return false;
    }
    connection->clearError();

    const int columns = FieldCount();
    if (kept) {
        m_byName = plan->shape->byName;
        m_exactName = plan->shape->exactName;
        m_utf8Name = plan->shape->utf8Name;
    } else {
        nameFields();
        auto shape = std::make_shared<RecordsetShape>();
        shape->described = std::move(described);
        shape->baseTable = m_baseTable;
        shape->fields = m_fields;
        shape->byName = m_byName;
        shape->exactName = m_exactName;
        shape->utf8Name = m_utf8Name;
        plan->shape = shape;
        plan->shapeAttempt = attempt;
        m_shape = std::move(shape);
    }
    // A column of no declared kind takes its kind from the rows of each result.
    for (int c = 0; c < columns; ++c) {
        FieldInfo& f = m_fields[c];
        if (f.kind == FieldKind::Empty) {
            f.kind = kindFromValues(m_cells, c);
            // A calculated text has no declared length; it counts as the longest text field, as
            // the old engine reported it, so a report does not squeeze it to a few characters.
            if (f.kind == FieldKind::Text)
                f.definedSize = 255;
        }
    }
    // A column read as a Date has its dates in the stored form already; one found to hold dates
    // only now is given it.
    for (int c = 0; c < columns; ++c) {
        if (m_fields[c].kind != FieldKind::Date || kinds[c] == FieldKind::Date)
            continue;
        for (int row = 0; row < m_cells.rows(); ++row) {
            DbValue v = m_cells.value(row, c);
            const DbValue before = v;
            normaliseDate(v);
            if (!(v == before))
                m_cells.setText(row, c, v.toString());
        }
    }
    // Only tables with at least one writable column are written to.
    if (std::none_of(m_fields.begin(), m_fields.end(), [](const FieldInfo& f) { return f.writable; }))
        m_baseTable.clear();

    const int rows = m_cells.rows();
    m_order.resize(rows);
    for (int r = 0; r < rows; ++r)
        m_order[r] = r;
    m_loadOrder = m_order;
    m_pending.assign(columns, std::nullopt);
    m_open = true;
    m_pos = 0;
    return true;
}

// The names the fields are found by.
void Recordset::nameFields()
{
    // Two joined tables giving the same name: both become "Table.Column", as the old engine named them.
    QHash<QString, int> seen;
    for (const FieldInfo& f : m_fields)
        ++seen[f.name.toLower()];
    for (FieldInfo& f : m_fields) {
        if (seen.value(f.name.toLower()) > 1 && !f.baseTable.isEmpty())
            f.name = f.baseTable + QLatin1Char('.') + f.baseColumn;
    }
    const int columns = FieldCount();
    for (int c = 0; c < columns; ++c) {
        m_byName.insert(m_fields[c].name.toLower(), c);
        m_exactName.insert(m_fields[c].name, c);
        m_utf8Name.insert(m_fields[c].name.toUtf8(), c);
    }
    for (int c = 0; c < columns; ++c) {
        const FieldInfo& f = m_fields[c];
        if (!f.baseTable.isEmpty())
            m_byName.insert((f.baseTable + QLatin1Char('.') + f.baseColumn).toLower(), c); // keeps the first
    }
}

void Recordset::Close()
{
    m_open = false;
    m_baseTable.clear();
    m_fields.clear();
    m_byName.clear();
    m_exactName.clear();
    m_utf8Name.clear();
    m_cells.reset(0);
    m_rowids.clear();
    m_order.clear();
    m_loadOrder.clear();
    m_pending.clear();
    m_pos = -1;
    m_currentDeleted = false;
    m_edit = EditMode::None;
    m_sortText.clear();
    m_insertMask.clear();
    m_insertSql.clear();
    m_updateMask.clear();
    m_updateSql.clear();
    m_shape.reset();
    m_namedReads = 0;
    m_lastAdded = -1;
    m_defaultsState = 0;
    m_defaults.clear();
}

bool Recordset::Requery()
{
    if (!m_connection)
        return false;
    const QString sql = m_sql;
    const DbParams params = m_params;
    return load(m_connection, sql, params, m_readsOnly);
}

bool Recordset::refuseChange()
{
    Close();
    m_connection->refuseChange();
    m_error = m_connection->lastError();
    return false;
}

// ---- navigation ----

bool Recordset::onRow() const
{
    return m_open && !m_currentDeleted && m_pos >= 0 && m_pos < RecordCount();
}

bool Recordset::IsEOF() const
{
    if (!m_open)
        return true;
    if (m_edit == EditMode::Add)
        return false;
    return m_pos >= RecordCount();
}

bool Recordset::IsBOF() const
{
    if (!m_open)
        return true;
    if (m_edit == EditMode::Add)
        return false;
    return m_pos < 0 || RecordCount() == 0;
}

// A changed row is saved before the cursor leaves it, as the old cursor did; when that fails the
// changes are dropped and lastError() tells why.
bool Recordset::prepareMove()
{
    m_namedReads = 0;
    if (!m_open)
        return false;
    if (m_edit != EditMode::None && !Update())
        resetEdit();
    return true;
}

void Recordset::MoveFirst()
{
    if (!prepareMove())
        return;
    m_currentDeleted = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (!prepareMove())
        return;
    m_currentDeleted = false;
    m_pos = RecordCount() > 0 ? RecordCount() - 1 : 0;
}

void Recordset::MoveNext()
{
    if (!prepareMove())
        return;
    if (m_currentDeleted) {
        m_currentDeleted = false; // the row after the deleted one is already in its place
        return;
    }
    if (m_pos < RecordCount())
        ++m_pos;
}

void Recordset::MovePrevious()
{
    if (!prepareMove())
        return;
    m_currentDeleted = false;
    if (m_pos >= 0)
        --m_pos;
}

int Recordset::AbsolutePosition() const
{
    return onRow() ? m_pos + 1 : 0;
}

bool Recordset::SetAbsolutePosition(int position)
{
    if (!prepareMove() || position < 1 || position > RecordCount())
        return false;
    m_currentDeleted = false;
    m_pos = position - 1;
    return true;
}

// ---- fields ----

namespace {
constexpr size_t MaxNamedUses = 128;
}

int Recordset::namedIndex(const QString& name) const
{
    if (!m_shape)
        return fieldIndex(name);
    std::vector<RecordsetShape::NamedUse>& uses = m_shape->namedUses;
    const size_t at = m_namedReads++;
    // The same text as the caller's (the kept name shares it) needs no comparing.
    if (at < uses.size() && uses[at].utf8.isNull() && uses[at].name.size() == name.size() &&
        (uses[at].name.constData() == name.constData() || uses[at].name == name))
        return uses[at].index;
    const int index = fieldIndex(name);
    if (at < MaxNamedUses) {
        if (at >= uses.size())
            uses.resize(at + 1);
        uses[at] = {name, QByteArray(), index};
    }
    return index;
}

int Recordset::namedIndex(const char* name) const
{
    if (!m_shape)
        return fieldIndex(name);
    std::vector<RecordsetShape::NamedUse>& uses = m_shape->namedUses;
    const size_t at = m_namedReads++;
    if (at < uses.size() && !uses[at].utf8.isNull() && qstrcmp(uses[at].utf8.constData(), name) == 0)
        return uses[at].index;
    const int index = fieldIndex(name);
    if (at < MaxNamedUses) {
        if (at >= uses.size())
            uses.resize(at + 1);
        uses[at] = {QString(), QByteArray(name), index};
    }
    return index;
}

int Recordset::fieldIndex(const QString& name) const
{
    if (const auto it = m_exactName.constFind(name); it != m_exactName.constEnd())
        return it.value();
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    return m_byName.value(key, -1);
}

int Recordset::fieldIndex(const char* name) const
{
    // A name written in the code is found without building a text of it.
    const QByteArray key = QByteArray::fromRawData(name, static_cast<qsizetype>(qstrlen(name)));
    if (const auto it = m_utf8Name.constFind(key); it != m_utf8Name.constEnd())
        return it.value();
    return fieldIndex(QString::fromUtf8(name));
}

namespace {
MissingFieldHandler& missingFieldHandler()
{
    static MissingFieldHandler handler;
    return handler;
}
} // namespace

MissingFieldHandler SetMissingFieldHandler(MissingFieldHandler handler)
{
    MissingFieldHandler old = std::move(missingFieldHandler());
    missingFieldHandler() = std::move(handler);
    return old;
}

Field Recordset::field(const QString& name) const
{
    const int index = namedIndex(name);
    if (index < 0 && missingFieldHandler())
        missingFieldHandler()(name, m_sql);
    return field(index);
}

Field Recordset::field(const char* name) const
{
    const int index = namedIndex(name);
    if (index < 0 && missingFieldHandler())
        missingFieldHandler()(QString::fromUtf8(name), m_sql);
    return field(index);
}

const DbValue& Recordset::otherValue(int column) const
{
    if (column < 0 || column >= FieldCount())
        return Field::nullValue();
    if (m_edit != EditMode::None && m_pending[column])
        return *m_pending[column];
    if (m_edit == EditMode::Add || !onRow())
        return Field::nullValue();
    return cell(m_order[m_pos], column);
}

bool Recordset::setField(const QString& name, const DbValue& value)
{
    const int index = namedIndex(name);
    if (index < 0)
        return fail(QStringLiteral("The recordset has no field %1.").arg(name));
    return setField(index, value);
}

bool Recordset::setField(const char* name, const DbValue& value)
{
    const int index = namedIndex(name);
    if (index < 0)
        return fail(QStringLiteral("The recordset has no field %1.").arg(QString::fromUtf8(name)));
    return setField(index, value);
}

bool Recordset::setField(int index, const DbValue& value)
{
    m_error.clear();
    if (index < 0 || index >= FieldCount())
        return fail(QStringLiteral("The recordset has no field number %1.").arg(index));
    const FieldInfo& f = m_fields[index];
    if (!IsUpdatable())
        return fail(
            QStringLiteral("The field %1 cannot be changed: the recordset is read-only.").arg(f.name));
    if (!f.writable)
        return fail(QStringLiteral("The field %1 is computed and cannot be changed.").arg(f.name));
    if (m_edit == EditMode::None && !onRow())
        return fail(QStringLiteral("There is no current row to change."));
    if (fitsAsGiven(value, f)) { // most callers give the field's own type: nothing to convert
        if (m_edit == EditMode::None)
            m_edit = EditMode::Edit;
        m_pending[index] = value;
        return true;
    }
    QString error;
    const auto converted = convertForField(value, f, error);
    if (!converted)
        return fail(error);
    if (m_edit == EditMode::None)
        m_edit = EditMode::Edit;
    m_pending[index] = std::move(*converted);
    return true;
}

bool Recordset::setField(const QString& name, const QDate& date)
{
    return setField(name, date.isValid() ? DbValue(db_DateText(date)) : DbValue());
}

bool Recordset::setField(const char* name, const QDate& date)
{
    const int index = namedIndex(name);
    if (index < 0)
        return fail(QStringLiteral("The recordset has no field %1.").arg(QString::fromUtf8(name)));
    return setField(index, date);
}

bool Recordset::setField(int index, const QDate& date)
{
    return setField(index, date.isValid() ? DbValue(db_DateText(date)) : DbValue());
}

// ---- changes ----

void Recordset::resetEdit()
{
    m_edit = EditMode::None;
    std::fill(m_pending.begin(), m_pending.end(), std::nullopt);
}

bool Recordset::AddNew()
{
    m_error.clear();
    if (!m_open)
        return fail(QStringLiteral("The recordset is closed."));
    if (!IsUpdatable())
        return fail(QStringLiteral("Rows cannot be added: the recordset is read-only."));
    if (m_edit != EditMode::None && !Update())
        return false;
    m_namedReads = 0;
    m_edit = EditMode::Add;
    m_currentDeleted = false;
    return true;
}

void Recordset::CancelUpdate()
{
    resetEdit();
}

bool Recordset::Update()
{
    m_error.clear();
    if (m_edit == EditMode::None)
        return true;
    if (!writesBelongHere())
        return false;
    m_connection->clearError();
    if (m_connection->writesRefused())
        return fail(m_connection->lastError());
    return m_edit == EditMode::Add ? insertRow() : updateRow();
}

// Rowids name rows only in the file, and the state of it, that the rows were read from.
bool Recordset::writesBelongHere()
{
    if (!m_connection || !m_connection->isOpen())
        return fail(QStringLiteral("The database is not open."));
    if (m_readsOnly)
        return fail(QStringLiteral("These rows were read to be shown only; they cannot be changed."));
    if (m_connection->generation() != m_generation)
        return fail(QStringLiteral("The database was opened again since these rows were read; read them "
                                   "again before changing them."));
    return true;
}

bool Recordset::loadDefaults()
{
    if (m_defaultsState != 0)
        return m_defaultsState == 1;
    m_defaultsState = 2;
    auto info = m_connection->openRecordset(
        QStringLiteral("SELECT name, dflt_value, pk, type FROM pragma_table_info(?)"), {m_baseTable});
    if (!info)
        return false;
    QHash<QString, DbValue> byColumn;
    for (; !info->IsEOF(); info->MoveNext()) {
        if (info->field(2).toInt() > 0 &&
            info->field(3).toString().compare("INTEGER", Qt::CaseInsensitive) == 0)
            return false; // a rowid alias fills itself in
        const QString text = info->field(1).toString().trimmed();
        DbValue value;
        bool ok = true;
        if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            value = DbValue();
        else if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            value = DbValue(1);
        else if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            value = DbValue(0);
        else if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
            value = DbValue(text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
        else if (const qlonglong n = text.toLongLong(&ok); ok)
            value = DbValue(n);
        else if (const double d = text.toDouble(&ok); ok)
            value = DbValue(d);
        if (!ok)
            return false; // an expression: the new row is read back instead
        byColumn.insert(info->field(0).toString().toLower(), value);
    }
    m_defaults.assign(FieldCount(), DbValue());
    for (int c = 0; c < FieldCount(); ++c) {
        const FieldInfo& f = m_fields[c];
        if (!f.writable)
            continue;
        const DbValue& v = byColumn.value(f.baseColumn.toLower());
        // As the field reads it: 0 in a Boolean is False, 0 in a CURRENCY field an amount.
        switch (f.kind) {
        case FieldKind::Boolean:
            m_defaults[c] = v.isNull() ? DbValue() : DbValue(v.toBool());
            break;
        case FieldKind::Currency:
            m_defaults[c] = v.isNull() ? DbValue() : DbValue(v.toCurrency());
            break;
        case FieldKind::Double:
            m_defaults[c] = v.isNull() ? DbValue() : DbValue(v.toDouble());
            break;
        default:
            m_defaults[c] = v;
            break;
        }
    }
    m_defaultsState = 1;
    return true;
}

bool Recordset::insertRow()
{
    // Only the fields that were set, so that the table's defaults apply to the others.
    const int columns = FieldCount();
    const bool plain = loadDefaults();
    // Kept between rows, so a writer of many rows does not allocate them for each.
    std::vector<bool>& mask = m_rowMask;
    DbParams& params = m_rowParams;
    mask.assign(columns, false);
    params.clear();
    // The values move to the statement; back again when the insert fails.
    for (int c = 0; c < columns; ++c) {
        mask[c] = m_pending[c].has_value();
        if (mask[c])
            params.push_back(std::move(*m_pending[c]));
    }
    const auto giveBack = [&] {
        for (int c = 0, k = 0; c < columns; ++c) {
            if (mask[c])
                m_pending[c] = std::move(params[size_t(k++)]);
        }
        return false;
    };
    if (m_insertSql.isEmpty() || mask != m_insertMask) {
        QString names, marks, returning = QStringLiteral("_rowid_");
        for (int c = 0; c < columns; ++c) {
            const FieldInfo& f = m_fields[c];
            returning +=
                QLatin1Char(',') + (f.writable ? db_QuoteName(f.baseColumn) : QStringLiteral("NULL"));
            if (!mask[c])
                continue;
            names += (names.isEmpty() ? QString() : QStringLiteral(",")) + db_QuoteName(f.baseColumn);
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        const QString table = db_QuoteName(m_baseTable);
        m_insertSql = names.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names, marks);
        if (!plain)
            m_insertSql += QStringLiteral(" RETURNING ") + returning;
        m_insertMask = mask;
    }
    StatementUse use(*m_connection, m_insertSql, params);
    if (!use.ok())
        return fail(m_connection->lastError()) || giveBack();
    const int rc = use.step();
    if (rc != (plain ? SQLITE_DONE : SQLITE_ROW))
        return fail(m_connection->lastError()) || giveBack();
    // The row added last is written over when added rows are not kept and it is still in place.
    int position = -1;
    if (!m_keepAddedRows && m_lastAdded >= 0) {
        const auto at = std::find(m_order.begin(), m_order.end(), m_lastAdded);
        if (at != m_order.end())
            position = static_cast<int>(at - m_order.begin());
    }
    const int row = position >= 0 ? m_lastAdded : m_cells.rows();
    if (position < 0)
        m_rowids.push_back(0);
    // The row as it now stands in the table: the values bound and the defaults, or as read back.
    std::vector<AddedRows::Cell>& added = m_addedCells;
    added.resize(size_t(columns));
    DbParams& readBack = m_rowValues;
    if (plain) {
        m_rowids[row] = m_connection->lastInsertRowId();
        const BoundTexts& texts = use.boundTexts();
        for (int c = 0, k = 0, t = 0; c < columns; ++c) {
            if (!mask[c]) {
                added[c] = {&m_defaults[c], {}};
                continue;
            }
            const DbValue& v = params[size_t(k++)];
            // The bytes a text was bound as serve the kept row.
            added[c] = {&v, v.text() ? texts.text(size_t(t++)) : QByteArrayView()};
        }
    } else {
        m_rowids[row] = sqlite3_column_int64(use.get(), 0);
        readBack.resize(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            readBack[c] = readColumn(use.get(), c + 1, m_fields[c].kind);
            if (m_fields[c].kind == FieldKind::Date)
                normaliseDate(readBack[c]);
            added[c] = {&readBack[c], {}};
        }
        while (use.step() == SQLITE_ROW) {
        }
    }
    if (position >= 0) {
        DbValue* cells = m_cells.editableRow(row);
        for (int c = 0; c < columns; ++c)
            cells[c] = *added[c].value;
    } else {
        m_cells.appendAdded(added.data());
    }
    if (position < 0) {
        m_order.push_back(row);
        m_loadOrder.push_back(row);
        position = RecordCount() - 1;
    }
    // The row holds what it needs: the values' texts go now, not with the next row.
    params.clear();
    readBack.clear();
    m_lastAdded = row;
    m_pos = position;
    resetEdit();
    return true;
}

bool Recordset::updateRow()
{
    const int columns = FieldCount();
    DbParams params;
    if (!onRow())
        return fail(QStringLiteral("There is no current row to save."));
    std::vector<bool> mask(columns);
    for (int c = 0; c < columns; ++c) {
        mask[c] = m_pending[c].has_value();
        if (mask[c])
            params.push_back(*m_pending[c]);
    }
    if (params.empty()) {
        resetEdit();
        return true;
    }
    // The statement last built serves again for the same set of fields, here or in another
    // recordset of the same statement.
    if (m_updateSql.isEmpty() || mask != m_updateMask) {
        if (m_shape && !m_shape->updateSql.isEmpty() && m_shape->updateMask == mask) {
            m_updateSql = m_shape->updateSql;
        } else {
            QString sets;
            for (int c = 0; c < columns; ++c) {
                if (mask[c])
                    sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) +
                            db_QuoteName(m_fields[c].baseColumn) + QStringLiteral("=?");
            }
            m_updateSql =
                QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?").arg(db_QuoteName(m_baseTable), sets);
            if (m_shape) {
                m_shape->updateMask = mask;
                m_shape->updateSql = m_updateSql;
            }
        }
        m_updateMask = std::move(mask);
    }
    const int row = m_order[m_pos];
    params.push_back(DbValue(static_cast<long long>(m_rowids[row])));
    if (!m_connection->execute(m_updateSql, params))
        return fail(m_connection->lastError());
    if (m_connection->changes() == 0)
        return fail(QStringLiteral("The row was deleted by another program; it cannot be saved."));
    DbValue* cells = m_cells.editableRow(row);
    for (int c = 0; c < columns; ++c) {
        if (m_pending[c])
            cells[c] = std::move(*m_pending[c]);
    }
    resetEdit();
    return true;
}

bool Recordset::Delete()
{
    m_error.clear();
    if (m_edit == EditMode::Add) {
        resetEdit();
        return true;
    }
    if (!IsUpdatable())
        return fail(QStringLiteral("Rows cannot be deleted: the recordset is read-only."));
    if (!onRow())
        return fail(QStringLiteral("There is no current row to delete."));
    if (!writesBelongHere())
        return false;
    resetEdit();
    const int row = m_order[m_pos];
    if (!m_connection->execute(
            QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(db_QuoteName(m_baseTable)),
            {DbValue(static_cast<long long>(m_rowids[row]))}))
        return fail(m_connection->lastError());
    m_order.erase(m_order.begin() + m_pos);
    m_loadOrder.erase(std::find(m_loadOrder.begin(), m_loadOrder.end(), row));
    m_currentDeleted = true;
    return true;
}

// ---- sort and find ----

bool Recordset::Sort(const QString& keys)
{
    m_error.clear();
    if (!prepareMove())
        return fail(QStringLiteral("The recordset is closed."));
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> parsed;
    for (const QString& part : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        bool descending = false;
        if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            descending = true;
            name.chop(5);
        } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            name.chop(4);
        }
        const int column = fieldIndex(name.trimmed());
        if (column < 0)
            return fail(QStringLiteral("The recordset has no field %1 to sort on.").arg(name.trimmed()));
        parsed.push_back({column, descending});
    }
    m_sortText = keys;
    m_order = m_loadOrder;
    if (!parsed.empty()) {
        // The keys of every row made once, not at each comparison.
        const size_t width = parsed.size();
        std::vector<DbValue> keyed(size_t(m_cells.rows()) * width);
        for (const int row : m_order) {
            for (size_t k = 0; k < width; ++k)
                keyed[size_t(row) * width + k] = m_cells.value(row, parsed[k].column);
        }
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            for (size_t i = 0; i < width; ++i) {
                const Key& k = parsed[i];
                const int r = compareValues(keyed[size_t(a) * width + i], keyed[size_t(b) * width + i],
                                            m_fields[k.column].kind);
                if (r != 0)
                    return k.descending ? r > 0 : r < 0;
            }
            return false;
        });
    }
    m_currentDeleted = false;
    m_pos = 0;
    return true;
}

bool Recordset::Find(const QString& fieldName, const DbValue& value, bool fromFirst)
{
    m_error.clear();
    const int column = fieldIndex(fieldName);
    if (column < 0)
        return fail(QStringLiteral("The recordset has no field %1.").arg(fieldName));
    if (!prepareMove())
        return false;
    if (fromFirst || m_pos < 0)
        m_pos = 0;
    m_currentDeleted = false;
    for (; m_pos < RecordCount(); ++m_pos) {
        const DbValue& v = cell(m_order[m_pos], column);
        if (!v.isNull() && !value.isNull() && compareValues(v, value, m_fields[column].kind) == 0)
            return true;
    }
    return false;
}
