// Rows read into a recordset come back exactly as the database gave them, however the values of
// a column mix, whatever size their numbers have and across many chunks of rows, and changed
// rows read as changed.
#include "DbTestFixture.h"

namespace {
class DbPackedRows : public DbTest {};

constexpr int Rows = 2600; // more than two chunks of rows

// What row i holds in each column of the table below.
DbValue whole(int i)
{
    if (i % 7 == 0)
        return DbValue();
    if (i % 11 == 0)
        return DbValue(QStringLiteral("not a number %1").arg(i)); // a text in a number field
    if (i == 2100)
        return DbValue(static_cast<long long>(9000000000000000000LL)); // needs all 8 bytes
    return DbValue(static_cast<long long>(i % 2 ? -1000 * i : 3 * i));
}
DbValue loose(int i)
{
    switch (i % 4) {
    case 0:
        return DbValue(i);
    case 1:
        return DbValue(i + 0.5);
    case 2:
        return DbValue(QString(i % 5, QLatin1Char('x'))); // the empty text among them
    default:
        return DbValue();
    }
}
DbValue words(int i)
{
    switch (i % 4) {
    case 0:
        return DbValue();
    case 1:
        return DbValue(QString());
    case 2:
        return DbValue(QStringLiteral("Ünïcode Café %1").arg(i));
    default:
        return DbValue(QString(QChar(0xFEFF)) + QStringLiteral("marked %1").arg(i)); // a byte order mark kept
    }
}

void fill()
{
    Transaction tx;
    for (int i = 0; i < Rows; ++i) {
        ASSERT_TRUE(db_Execute("INSERT INTO Scratch (Id, Whole, Loose, Words, Amount, Flag) VALUES (?, ?, ?, ?, ?, ?)",
                               {i, whole(i), loose(i), words(i),
                                i % 9 == 0 ? DbValue() : DbValue(Currency::fromRaw(int64_t(i) * 123457)),
                                DbValue(i % 3 == 0)}));
    }
    ASSERT_TRUE(tx.commit());
}

void expectRow(const Recordset& rs, int i)
{
    ASSERT_EQ(rs.field("Id").toInt(), i);
    EXPECT_TRUE(rs.field("Whole").value() == whole(i)) << i << " " << rs.field("Whole").toString().toStdString();
    EXPECT_TRUE(rs.field("Loose").value() == loose(i)) << i;
    EXPECT_TRUE(rs.field("Words").value() == words(i)) << i;
    const DbValue amount = i % 9 == 0 ? DbValue() : DbValue(Currency::fromRaw(int64_t(i) * 123457));
    EXPECT_TRUE(rs.field("Amount").value() == amount) << i;
    EXPECT_TRUE(rs.field("Flag").value() == DbValue(i % 3 == 0)) << i;
}
} // namespace

TEST_F(DbPackedRows, ReadsBackEveryValueAsStoredBothWays)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Whole INTEGER, Loose, Words LONGTEXT, Amount CURRENCY, "
          "Flag BOOLEAN NOT NULL DEFAULT 0)"});
    fill();
    auto rs = db_OpenRecordset("SELECT * FROM Scratch ORDER BY Id");
    ASSERT_EQ(rs->RecordCount(), Rows);
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i)
        expectRow(*rs, i);
    for (rs->MoveLast(); !rs->IsBOF(); rs->MovePrevious())
        expectRow(*rs, rs->AbsolutePosition() - 1);

    // A value read stays as it was while the other fields of its row are read.
    ASSERT_TRUE(rs->SetAbsolutePosition(3));
    const DbValue& words2 = rs->value(rs->fieldIndex("Words"));
    for (int c = 0; c < rs->FieldCount(); ++c)
        rs->field(c).toString();
    EXPECT_TRUE(words2 == words(2));
}

TEST_F(DbPackedRows, ChangedRowsReadChangedAndSortAndFindSeeThem)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Whole INTEGER, Loose, Words LONGTEXT, Amount CURRENCY, "
          "Flag BOOLEAN NOT NULL DEFAULT 0)"});
    fill();
    auto rs = db_OpenRecordset("SELECT * FROM Scratch ORDER BY Id");
    ASSERT_TRUE(rs->SetAbsolutePosition(1500));
    ASSERT_TRUE(rs->setField("Words", QStringLiteral("a much longer text than any other in the table")));
    ASSERT_TRUE(rs->setField("Whole", -5));
    ASSERT_TRUE(rs->Update());
    rs->MoveFirst();
    ASSERT_TRUE(rs->SetAbsolutePosition(1500));
    EXPECT_EQ(rs->field("Words").toString(), "a much longer text than any other in the table");
    EXPECT_EQ(rs->field("Whole").toInt(), -5);
    EXPECT_TRUE(rs->field("Loose").value() == loose(1499));
    rs->MoveNext();
    expectRow(*rs, 1500);

    ASSERT_TRUE(rs->Sort("Whole"));
    // Nulls first, then texts sort with numbers as the value order has it; -5 is found again.
    EXPECT_TRUE(rs->field("Whole").isNull());
    ASSERT_TRUE(rs->Find("Whole", -5, true));
    EXPECT_EQ(rs->field("Id").toInt(), 1499);
    ASSERT_TRUE(rs->Find("Words", QStringLiteral("ünïcode café 2598"), true));
    EXPECT_EQ(rs->field("Id").toInt(), 2598);

    // What was saved is what another read of the table gives.
    auto again = db_OpenRecordset("SELECT Whole, Words FROM Scratch WHERE Id = 1499");
    EXPECT_EQ(again->field("Whole").toInt(), -5);
    EXPECT_EQ(again->field("Words").toString(), "a much longer text than any other in the table");
}

TEST_F(DbPackedRows, ComputedDatesTakeTheStoredForm)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Posted VARCHAR(10) COLLATE NOCASE)"});
    Transaction tx;
    for (int i = 0; i < Rows; ++i)
        ASSERT_TRUE(db_Execute("INSERT INTO Scratch (Id, Posted) VALUES (?, ?)",
                               {i, db_DateText(QDate(2024, 1, 1).addDays(i))}));
    ASSERT_TRUE(tx.commit());
    auto rs = db_OpenRecordset("SELECT Id, DateValue(Posted) AS Day FROM Scratch ORDER BY Id");
    ASSERT_EQ(rs->field("Day").kind(), FieldKind::Date);
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i)
        ASSERT_EQ(rs->field("Day").toString(), db_DateText(QDate(2024, 1, 1).addDays(i)));
}
