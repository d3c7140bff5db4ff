#include "RowSave.h"

#include "Database.h"
#include "FailureReason.h"

namespace {
RowForSave failed(RowForSave row, const QString& error, bool noId = false)
{
    row.rs.reset();
    row.noId = noId;
    row.error = error;
    return row;
}

RowForSave beginRow(const QString& table, const QString& keyField, RowForSave row)
{
    row.added = true;
    row.rs = db_OpenForAppend(table);
    if (!row.rs)
        return failed(std::move(row), db_LastError());
    if (!row.rs->AddNew() || !row.rs->setField(keyField, row.id)) {
        const QString error = row.rs->lastError();
        return failed(std::move(row), error.isEmpty() ? db_LastError() : error);
    }
    return row;
}
} // namespace

QString RowForSave::reason() const
{
    if (noId)
        return QStringLiteral("no record id could be drawn (%1)").arg(error);
    return databaseRefusedWith(error);
}

RowForSave db_OpenRowForSave(const QString& table, const QString& keyField, int id, MissingRow rule)
{
    RowForSave row;
    row.id = id;
    if (keyField.isEmpty()) {
        row.rs = db_OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(db_QuoteName(table)));
        if (!row.rs)
            return failed(std::move(row), db_LastError());
        if (row.rs->IsEOF()) {
            row.added = true;
            if (!row.rs->AddNew())
                return failed(std::move(row), row.rs->lastError());
        }
        return row;
    }
    if (id != 0) {
        row.rs = db_OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db_QuoteName(table), db_QuoteName(keyField)), {id});
        if (!row.rs)
            return failed(std::move(row), db_LastError());
        if (!row.rs->IsEOF())
            return row;
        if (rule == MissingRow::KeepId)
            return beginRow(table, keyField, std::move(row));
    }
    row.id = db_NextId();
    if (row.id == 0)
        return failed(std::move(row), db_LastError(), true);
    return beginRow(table, keyField, std::move(row));
}
