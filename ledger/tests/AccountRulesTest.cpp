// The account screen's rules: the name an account is listed under and the types it offers.
#include "AccountRules.h"

#include "LedgerTestBed.h"

namespace {

TEST(AccountShowAs, CompanyIndividualAndPersonalNames)
{
    struct Case {
        DbValue company, individual, last, first, initial;
        QString expected;
    };
    const Case cases[] = {
        {"Ostrava Property Care", false, "Novak", "Jan", "P", "Ostrava Property Care"},
        {"Ostrava Property Care", true, "Novak", "Jan", "P", "Novak, Jan P"},
        {"Ostrava Property Care", DbValue(), "Novak", "Jan", "P", "Ostrava Property Care"},
        {"   ", false, "Novak", "Jan", "", "Novak, Jan "},
        {DbValue(), false, "Novak", "Jan", DbValue(), "Novak, Jan "},
        {"", false, "Novak", "", "P", "Novak"},
        {"", false, "Novak", DbValue(), "P", "Novak"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AccountShowAs(c.company, c.individual, c.last, c.first, c.initial))
            << c.expected.toStdString();
}

class AccountTypeListTest : public LedgerTest {};

TEST_F(AccountTypeListTest, StoredTypesFirstThenTheFixedOnesNoStoredTextHolds)
{
    ASSERT_TRUE(db_Execute("DELETE FROM Account"));
    EXPECT_EQ("Retail,Credit,Bank,Utility,Other,Vendor,Insurance,Mortgagee,Building Manager,Building Owner,",
              AccountTypeList());
    insertRow("Account", "IdAccount", {{"ShowAs", "A"}, {"AccountType", "Vendor"}});
    insertRow("Account", "IdAccount", {{"ShowAs", "B"}, {"AccountType", "Building Manager"}});
    insertRow("Account", "IdAccount", {{"ShowAs", "C"}, {"AccountType", "Savings Bank"}});
    insertRow("Account", "IdAccount", {{"ShowAs", "D"}, {"AccountType", "retail"}});
    const QStringList types = AccountTypeList().split(',', Qt::SkipEmptyParts);
    EXPECT_EQ(4 + 7, types.size()) << AccountTypeList().toStdString();
    EXPECT_EQ(1, types.count("Vendor"));
    EXPECT_FALSE(types.contains("Bank")) << "held inside a longer stored type";
    EXPECT_TRUE(types.contains("Retail")) << "a stored type in other letter case does not count";
    EXPECT_EQ("Building Owner", types.last());
}

} // namespace
