// A value copied, moved and assigned over a value of another type is the value it was given, and
// two values are equal only when type and value are.
#include "DbValue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
std::vector<DbValue> samples()
{
    return {DbValue(),
            DbValue(42),
            DbValue(-1.5),
            DbValue(Currency::fromRaw(123456)),
            DbValue(true),
            DbValue(QStringLiteral("Main Street")),
            DbValue(QString())};
}
} // namespace

TEST(DbValueCopy, EveryTypeOverEveryTypeGivesTheValueAssigned)
{
    for (const DbValue& from : samples()) {
        for (const DbValue& over : samples()) {
            DbValue copied = over;
            copied = from;
            EXPECT_TRUE(copied == from);
            EXPECT_EQ(copied.type(), from.type());
            EXPECT_EQ(copied.toString(), from.toString());

            DbValue source = from;
            DbValue moved = over;
            moved = std::move(source);
            EXPECT_TRUE(moved == from);

            DbValue constructed(std::move(moved));
            EXPECT_TRUE(constructed == from);
            const DbValue& self = constructed;
            constructed = self; // assigned to itself it stays as it was
            EXPECT_TRUE(constructed == from);
        }
    }
}

TEST(DbValueCopy, EqualOnlyInTypeAndValue)
{
    EXPECT_TRUE(DbValue() == DbValue());
    EXPECT_FALSE(DbValue(1) == DbValue(1.0));
    EXPECT_FALSE(DbValue(1) == DbValue(true));
    EXPECT_FALSE(DbValue(0) == DbValue());
    EXPECT_FALSE(DbValue(QStringLiteral("a")) == DbValue(QStringLiteral("A"))); // texts with regard to case
    EXPECT_FALSE(DbValue(std::nan("")) == DbValue(std::nan("")));
    EXPECT_TRUE(DbValue(Currency::fromRaw(5)) == DbValue(Currency::fromRaw(5)));
    EXPECT_FALSE(DbValue(Currency::fromRaw(5)) == DbValue(Currency::fromRaw(6)));
}

TEST(DbValueCopy, ATextCopiedSharesNothingThatChangesWithTheOther)
{
    DbValue a(QStringLiteral("Rent"));
    DbValue b = a;
    a = DbValue(QStringLiteral("Deposit"));
    EXPECT_EQ(b.toString(), "Rent");
    QString taken = std::move(b).toString(); // a value about to go gives up its text
    EXPECT_EQ(taken, "Rent");
    EXPECT_EQ(a.toString(), "Deposit");
}
