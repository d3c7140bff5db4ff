// Rows read into a recordset come back exactly as the database gave them, however the values of
// a column mix, whatever size their numbers have and across many chunks of rows, and changed
// rows read as changed.
#include "DbTestFixture.h"

#include <array>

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

// A field read as a number, an amount, a flag or a text gives what its value converts to, for
// values as loaded and as changed alike: texts that look like numbers, that partly do, that hold
// characters beyond ASCII, and every stored type mixed in one column.
TEST_F(DbPackedRows, TypedReadsGiveWhatTheValueConvertsTo)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Anything, Amount CURRENCY, Flag BOOLEAN NOT NULL DEFAULT 0)"});
    const std::vector<DbValue> values = {
        DbValue(), DbValue(12), DbValue(-7), DbValue(2.5), DbValue(3.5), DbValue(-1e300),
        DbValue(Currency::fromRaw(123456)), DbValue(true), DbValue(QString()),
        DbValue(QStringLiteral("  42  ")), DbValue(QStringLiteral("12abc")), DbValue(QStringLiteral("1e3")),
        DbValue(QStringLiteral("-0.5")), DbValue(QStringLiteral("+7")), DbValue(QStringLiteral("01/15/2024")),
        DbValue(QStringLiteral("e")), DbValue(QStringLiteral("Main Street")), DbValue(QStringLiteral("\u00a012")),
        DbValue(QStringLiteral("$1,250.50")), DbValue(QStringLiteral("(5)")), DbValue(QStringLiteral("True")),
        DbValue(QStringLiteral("yes")), DbValue(QStringLiteral("1 2")), DbValue(QStringLiteral("\t9\n")),
        DbValue(QStringLiteral("+inf")), DbValue(QStringLiteral("٣")),
    };
    {
        Transaction tx;
        for (int i = 0; i < int(values.size()); ++i)
            ASSERT_TRUE(db_Execute("INSERT INTO Scratch (Id, Anything, Amount, Flag) VALUES (?, ?, ?, ?)",
                                   {i, values[size_t(i)], values[size_t(i)].isNumber() ? values[size_t(i)] : DbValue(),
                                    i % 2 == 0}));
        ASSERT_TRUE(tx.commit());
    }
    auto rs = db_OpenRecordset("SELECT * FROM Scratch ORDER BY Id");
    const auto expectConverts = [&](const char* when) {
        for (int c = 0; c < rs->FieldCount(); ++c) {
            const Field f = rs->field(c);
            const DbValue v = rs->value(c);
            const std::string where = std::string(when) + " row " + std::to_string(rs->AbsolutePosition()) +
                                      " field " + f.name().toStdString() + " \"" + v.toString().toStdString() + "\"";
            EXPECT_TRUE(f.value() == v) << where;
            EXPECT_EQ(f.isNull(), v.isNull()) << where;
            EXPECT_EQ(f.toInt64(), v.toInt64()) << where;
            EXPECT_EQ(f.toInt(), v.toInt()) << where;
            EXPECT_EQ(f.toDouble(), v.toDouble()) << where;
            EXPECT_EQ(f.toCurrency(), v.toCurrency()) << where;
            EXPECT_EQ(f.toBool(), v.toBool()) << where;
            EXPECT_EQ(f.toString(), v.toString()) << where;
        }
    };
    for (; !rs->IsEOF(); rs->MoveNext())
        expectConverts("loaded");
    // Changed rows are read from their changes, saved or not.
    rs->MoveFirst();
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i) {
        ASSERT_TRUE(rs->setField("Anything", values[values.size() - 1 - size_t(i)]));
        expectConverts("changing");
        ASSERT_TRUE(rs->Update());
        expectConverts("saved");
    }
    EXPECT_EQ(rs->RecordCount(), int(values.size()));
}

// A result read again after its rows changed (its memory taken again for the new rows) reads
// the new rows exactly, texts shorter and longer and Nulls where values were.
TEST_F(DbPackedRows, ReadAgainAfterChangesReadsTheNewRows)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Whole INTEGER, Loose, Words LONGTEXT, Amount CURRENCY, "
          "Flag BOOLEAN NOT NULL DEFAULT 0)"});
    fill();
    auto rs = db_OpenRecordset("SELECT * FROM Scratch ORDER BY Id");
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i)
        expectRow(*rs, i);
    ASSERT_TRUE(db_Execute("UPDATE Scratch SET Words = CASE WHEN Id % 2 = 0 THEN 'w' || Id ELSE NULL END, "
                           "Whole = Id * 1000000000"));
    ASSERT_TRUE(db_Execute("DELETE FROM Scratch WHERE Id >= 2000"));
    ASSERT_TRUE(rs->Requery());
    ASSERT_EQ(rs->RecordCount(), 2000);
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i) {
        ASSERT_EQ(rs->field("Id").toInt(), i);
        EXPECT_EQ(rs->field("Whole").toInt64(), int64_t(i) * 1000000000);
        if (i % 2 == 0)
            EXPECT_EQ(rs->field("Words").toString(), QStringLiteral("w%1").arg(i));
        else
            EXPECT_TRUE(rs->field("Words").isNull()) << i;
        EXPECT_TRUE(rs->field("Loose").value() == loose(i)) << i;
    }
}

// A column's numbers are kept in the fewest bytes that hold them all: each width's bounds read
// back with their signs, whether the column holds a Null or not, and whether it comes last in
// the row or the result holds no text after its numbers.
TEST_F(DbPackedRows, NumbersKeptNarrowReadBackWithTheirSigns)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Small INTEGER, Medium INTEGER, Large INTEGER, Widest INTEGER, "
          "Amount CURRENCY)"});
    const std::vector<std::array<int64_t, 2>> bounds = {
        {INT8_MIN, INT8_MAX}, {INT16_MIN, INT16_MAX}, {INT32_MIN, INT32_MAX}, {INT64_MIN, INT64_MAX}};
    {
        Transaction tx;
        for (int i = 0; i < 6; ++i) {
            DbParams row = {i};
            for (const auto& b : bounds)
                row.push_back(i == 5 ? DbValue() : DbValue(static_cast<long long>(i % 2 ? b[0] : b[1] - i)));
            row.push_back(DbValue(Currency::fromRaw(i % 2 ? -120 : 127 - i)));
            ASSERT_TRUE(db_Execute("INSERT INTO Scratch VALUES (?, ?, ?, ?, ?, ?)", row));
        }
        ASSERT_TRUE(tx.commit());
    }
    for (const char* sql : {"SELECT * FROM Scratch ORDER BY Id", "SELECT * FROM Scratch WHERE Id < 5 ORDER BY Id"}) {
        auto rs = db_OpenRecordset(sql);
        for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i) {
            for (int c = 0; c < int(bounds.size()); ++c) {
                const Field f = rs->field(c + 1);
                if (i == 5) {
                    EXPECT_TRUE(f.isNull()) << sql;
                    continue;
                }
                const int64_t expected = i % 2 ? bounds[size_t(c)][0] : bounds[size_t(c)][1] - i;
                EXPECT_EQ(f.toInt64(), expected) << sql << " row " << i << " column " << c;
                EXPECT_TRUE(f.value() == DbValue(static_cast<long long>(expected))) << sql << " row " << i;
            }
            EXPECT_EQ(rs->field("Amount").toCurrency(), Currency::fromRaw(i % 2 ? -120 : 127 - i)) << sql << " row " << i;
        }
    }
}

// Rows added through a recordset that keeps them, more than a chunk's worth after the rows it
// read: every row reads back as it was set, both ways and by its typed reads, and an added row
// changes, is deleted and sorts like any other.
TEST_F(DbPackedRows, RowsAddedBeyondAChunkReadAsSetAndChangeLikeRowsRead)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Loose, Words LONGTEXT, Amount CURRENCY, Flag BOOLEAN NOT NULL DEFAULT 0)"});
    const auto amount = [](int i) { return i % 9 == 0 ? DbValue() : DbValue(Currency::fromRaw(int64_t(i) * -123457)); };
    // Read first, so that the rows added start within a chunk; Loose Null in them, so that the
    // column takes no kind from them and keeps the values added of every type.
    constexpr int Read = 5;
    const auto looseAt = [](int i) { return i < Read ? DbValue() : loose(i); };
    for (int i = 0; i < Read; ++i)
        ASSERT_TRUE(db_Execute("INSERT INTO Scratch (Id, Loose, Words, Amount, Flag) VALUES (?, ?, ?, ?, ?)",
                               {i, DbValue(), words(i), amount(i), DbValue(i % 3 == 0)}));
    auto rs = db_OpenRecordset("SELECT * FROM Scratch ORDER BY Id");
    ASSERT_EQ(rs->RecordCount(), Read);
    {
        Transaction tx;
        for (int i = Read; i < Rows; ++i) {
            ASSERT_TRUE(rs->AddNew());
            ASSERT_TRUE(rs->setField("Id", i) && rs->setField("Loose", loose(i)) && rs->setField("Words", words(i)) &&
                        rs->setField("Amount", amount(i)) && rs->setField("Flag", DbValue(i % 3 == 0)));
            ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
        }
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_EQ(rs->RecordCount(), Rows);
    const auto expectAdded = [&](int i) {
        ASSERT_EQ(rs->field("Id").toInt(), i);
        EXPECT_TRUE(rs->field("Loose").value() == looseAt(i)) << i;
        EXPECT_TRUE(rs->field("Words").value() == words(i)) << i;
        EXPECT_EQ(rs->field("Words").toString(), words(i).toString()) << i;
        EXPECT_TRUE(rs->field("Amount").value() == amount(i)) << i;
        EXPECT_EQ(rs->field("Amount").toCurrency(), amount(i).toCurrency()) << i;
        EXPECT_EQ(rs->field("Amount").isNull(), amount(i).isNull()) << i;
        EXPECT_EQ(rs->field("Flag").toBool(), i % 3 == 0) << i;
        EXPECT_EQ(rs->field("Loose").toInt64(), looseAt(i).toInt64()) << i;
    };
    rs->MoveFirst();
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i)
        expectAdded(i);
    for (rs->MoveLast(); !rs->IsBOF(); rs->MovePrevious())
        expectAdded(rs->AbsolutePosition() - 1);

    ASSERT_TRUE(rs->SetAbsolutePosition(1501)); // an added row, many rows back
    ASSERT_TRUE(rs->setField("Words", "changed") && rs->Update()) << rs->lastError().toStdString();
    ASSERT_TRUE(rs->SetAbsolutePosition(1502));
    expectAdded(1501);
    ASSERT_TRUE(rs->SetAbsolutePosition(1501));
    EXPECT_EQ(rs->field("Words").toString(), "changed");
    EXPECT_EQ(column("SELECT Words FROM Scratch WHERE Id = 1500"), QStringList({"changed"}));
    ASSERT_TRUE(rs->SetAbsolutePosition(2001));
    ASSERT_TRUE(rs->Delete());
    EXPECT_EQ(column("SELECT COUNT(*) FROM Scratch"), QStringList({QString::number(Rows - 1)}));
    ASSERT_TRUE(rs->Sort("Id DESC"));
    EXPECT_EQ(rs->RecordCount(), Rows - 1);
    expectAdded(Rows - 1);
    // The row added last, first now, changes too.
    ASSERT_TRUE(rs->setField("Loose", 7) && rs->Update());
    EXPECT_EQ(rs->field("Loose").toInt(), 7);
}

// Texts longer than the room rows added are kept in, between short ones, and the empty text a
// field left unset takes: each row reads back whole, the rows after a long one too.
TEST_F(DbPackedRows, AddedRowsKeepTextsOfAnyLength)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Words LONGTEXT, Flag BOOLEAN NOT NULL DEFAULT 0, "
          "Note VARCHAR(10) COLLATE NOCASE DEFAULT '')"});
    const auto text = [](int i) {
        return i % 3 == 1 ? QString(40000 + i, QChar(0x00E9)) // two bytes a character in UTF-8
                          : QStringLiteral("short %1").arg(i);
    };
    auto rs = db_OpenForAppend("Scratch");
    constexpr int Added = 12;
    for (int i = 0; i < Added; ++i) {
        ASSERT_TRUE(rs->AddNew() && rs->setField("Id", i) && rs->setField("Words", text(i)));
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    }
    rs->MoveFirst();
    for (int i = 0; i < Added; ++i, rs->MoveNext()) {
        ASSERT_EQ(rs->field("Id").toInt(), i);
        EXPECT_EQ(rs->field("Words").toString(), text(i)) << i;
        EXPECT_FALSE(rs->field("Flag").toBool()) << i;
        EXPECT_TRUE(rs->field("Note").value() == DbValue(QString())) << i;
    }
}
