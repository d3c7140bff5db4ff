#pragma once
// Rows for a test's database, written the way a screen writes them: through an appending
// recordset, the key taken from the record counter.
#include "Database.h"
#include "DbValue.h"
#include "Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

using Fields = QMap<QString, DbValue>;

// A row of any table with a new key and the fields as given; its key, 0 when the table cannot be
// opened. Every refused field or save fails the test.
inline int insertRow(const QString& table, const QString& key, const Fields& fields)
{
    const RecordsetPtr rs = db_OpenForAppend(table);
    EXPECT_TRUE(rs && rs->AddNew());
    if (!rs)
        return 0;
    const int id = db_NextId();
    EXPECT_NE(0, id);
    EXPECT_TRUE(rs->setField(key, id));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(rs->setField(it.key(), it.value()))
            << it.key().toStdString() << ": " << rs->lastError().toStdString();
    EXPECT_TRUE(rs->Update()) << rs->lastError().toStdString();
    return id;
}

// Every row of every table of the program's database, and the schema, one text each, sorted: two
// calls give equal lists only when nothing was written in between.
inline QStringList EveryRowText()
{
    QStringList rows;
    const RecordsetPtr tables = db_OpenRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    EXPECT_TRUE(tables) << db_LastError().toStdString();
    for (; tables && !tables->IsEOF(); tables->MoveNext()) {
        rows << QStringLiteral("schema: %1 %2 %3")
                    .arg(tables->field(0).toString(), tables->field(1).toString(), tables->field(2).toString());
        if (tables->field(0).toString() != QLatin1String("table"))
            continue;
        const QString table = tables->field(1).toString();
        const RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(db_QuoteName(table)));
        EXPECT_TRUE(rs) << table.toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            QStringList values{table};
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << (rs->field(i).isNull() ? QStringLiteral("<null>") : rs->field(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}

// The fields of the row of table whose key holds id as stored, "Name=NULL" for a Null and else
// "Name=" with the value's text, one after another: every field, or those named. Compared before
// and after a save, it shows whether the save left them alone (and which it changed).
inline std::string storedRow(const QString& table, const QString& key, int id, const QStringList& only = {})
{
    QStringList row;
    const RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(only.isEmpty() ? QStringLiteral("*") : only.join(u','), table, key),
        {id});
    EXPECT_TRUE(rs && !rs->IsEOF()) << table.toStdString() << " " << id;
    for (int i = 0; rs && !rs->IsEOF() && i < rs->FieldCount(); ++i) {
        const DbValue v = rs->field(i).value();
        row << rs->fieldInfo(i).name + QLatin1Char('=') + (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return row.join(QStringLiteral("; ")).toStdString();
}
