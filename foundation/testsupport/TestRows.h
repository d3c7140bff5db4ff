#pragma once
// Rows for a test's database, written the way a screen writes them: through an appending
// recordset, the key taken from the record counter.
#include "Database.h"
#include "DbValue.h"
#include "Recordset.h"

#include <QMap>
#include <QString>
#include <gtest/gtest.h>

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
