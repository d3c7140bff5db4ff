// Editing one rent log line by hand and splitting a charge in two, checked to the cent.
#include "LeaseTestBed.h"

#include "Clock.h"
#include "Database.h"
#include "Format.h"
#include "RentCharges.h"
#include "RentLog.h"

namespace {

class RentChargesTest : public LeaseTest {
protected:
    void SetUp() override
    {
        LeaseTest::SetUp();
        Clock::setToday(d(2025, 4, 5));
        m_idLease = addLease();
    }
    int charge(int lineClass, const QString& category, const char* amount, int flags, int idTransaction = 0)
    {
        int id = 0;
        EXPECT_TRUE(SaveRentLog(m_idLease, idTransaction, "03/01/2025", lineClass, category, money(amount),
                                "Rent due 03/01/2025", flags, id));
        return id;
    }
    static SplitPart part(const char* amount, bool increments = false, const QString& description = "Rent")
    {
        return {d(2025, 3, 1), "Rent", money(amount), description, increments};
    }
    int m_idLease = 0;
};

TEST_F(RentChargesTest, CategoriesByClass)
{
    EXPECT_EQ(7, ChargeCategories(1).size());
    EXPECT_EQ("Rent Subsidy", ChargeCategories(2).first());
    EXPECT_EQ(QStringList({"Option Credit", "Misc Credit"}), ChargeCategories(4));
    EXPECT_TRUE(ChargeCategories(5).isEmpty());
    EXPECT_EQ((QStringList{"Misc Charge", "Misc Charge", "Misc Deposit", "Misc Credit", ""}),
              (QStringList{DefaultChargeCategory(1), DefaultChargeCategory(2), DefaultChargeCategory(3),
                           DefaultChargeCategory(4), DefaultChargeCategory(7)}));
    EXPECT_EQ("Deferred Rent", SplitCategories(1).at(1));
    EXPECT_EQ(8, SplitCategories(1).size());
    EXPECT_TRUE(SplitCategories(4).isEmpty());
}

TEST_F(RentChargesTest, TheChargeEditorCutsLongTextsAndWritesZero)
{
    RentLogCharge added = NewRentLogCharge(m_idLease, 1);
    EXPECT_EQ("04/05/2025", added.DatePosted);
    EXPECT_EQ("Misc Charge", added.Category);
    EXPECT_EQ("Misc Charge", added.Description);
    added.SetTexts("04/02/2025", "  A category longer than twenty  ", QString(60, 'x'));
    EXPECT_EQ("A category longer th", added.Category);
    EXPECT_EQ(QString(50, 'x'), added.Description);
    QString why;
    ASSERT_TRUE(SaveRentLogCharge(added, &why)) << why.toStdString();
    ASSERT_NE(0, added.IdRentLog);
    EXPECT_EQ((QList<Line>{{"04/02/2025", 1, "A category longer th", "0", QString(50, 'x'), 0}}), lines(m_idLease));
}

TEST_F(RentChargesTest, EditingAPaidLineKeepsItsLinkAndFlags)
{
    const int id = charge(1, "Rent", "1000", 1, 4242);
    int rows = 0;
    std::optional<RentLogCharge> loaded = LoadRentLogCharge(id, &rows);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(1, rows);
    loaded->Amount = money("975.5");
    NoticeRecorder heard;
    ASSERT_TRUE(SaveRentLogCharge(*loaded));
    EXPECT_EQ(4242, db_GetResult("SELECT IdTransaction FROM RentLog WHERE IdRentLog = ?", {id}).toInt());
    EXPECT_EQ((QList<Line>{{"03/01/2025", 1, "Rent", "975.5", "Rent due 03/01/2025", 1}}), lines(m_idLease));
    EXPECT_EQ((QList<Notice>{{30, 1, 0}}), heard.notices);

    ASSERT_TRUE(db_Execute("DELETE FROM RentLog WHERE IdRentLog = ?", {id}));
    QString why;
    EXPECT_FALSE(SaveRentLogCharge(*loaded, &why)) << "a line deleted meanwhile is not written again";
    EXPECT_TRUE(lines(m_idLease).isEmpty());
    EXPECT_FALSE(LoadRentLogCharge(id, &rows));
    EXPECT_EQ(0, rows);
}

TEST_F(RentChargesTest, SplitExamplesToTheCent)
{
    struct Case {
        const char* original;
        int flags;
        SplitPart first, second;
        QList<Line> expected;
    } cases[] = {
        {"1000", 1, part("300", true), part("700", false, "Deferred Rent"),
         {{"03/01/2025", 1, "Rent", "300", "Rent", 1}, {"03/01/2025", 1, "Rent", "700", "Deferred Rent", 0}}},
        {"1000", 1, part("300"), part("700", true),
         {{"03/01/2025", 1, "Rent", "300", "Rent", 0}, {"03/01/2025", 1, "Rent", "700", "Rent", 1}}},
        {"1000", 0, part("300", true), part("700", true),
         {{"03/01/2025", 1, "Rent", "300", "Rent", 0}, {"03/01/2025", 1, "Rent", "700", "Rent", 0}}},
        {"1000", 1, part("0", true), part("1000"), {{"03/01/2025", 1, "Rent", "1000", "Rent", 0}}},
        {"100.01", 1, part("50", true), part("50.01"),
         {{"03/01/2025", 1, "Rent", "50", "Rent", 1}, {"03/01/2025", 1, "Rent", "50.01", "Rent", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        const int id = charge(1, "Rent", c.original, c.flags);
        const std::optional<RentSplit> split = RentSplit::Load(id);
        ASSERT_TRUE(split);
        NoticeRecorder heard;
        QString why;
        ASSERT_TRUE(split->SaveSplit(c.first, c.second, &why)) << why.toStdString();
        EXPECT_EQ(c.expected, lines(m_idLease));
        EXPECT_FALSE(heard.notices.isEmpty()) << "the deletion tells the open screens";
    }
    // Half of 100.01 is 50.005, 50.00 in whole cents (half to even): the second part proposed is
    // the rest, 50.01, so the proposal keeps every cent.
    const std::optional<RentSplit> odd = RentSplit::Load(charge(1, "Rent", "100.01", 1));
    EXPECT_EQ(money("50"), odd->FirstProposal());
    EXPECT_EQ(money("50.01"), odd->RestAfter(odd->FirstProposal()));
}

TEST_F(RentChargesTest, ASplitIsRefusedAndKeepsTheCharge)
{
    const int id = charge(1, "Rent", "1000", 1);
    const std::optional<RentSplit> split = RentSplit::Load(id);
    ASSERT_TRUE(split);
    const QList<Line> before = lines(m_idLease);
    QString why;
    EXPECT_FALSE(split->SaveSplit(part("0"), part("0"), &why));
    EXPECT_TRUE(why.contains("Both parts")) << why.toStdString();
    EXPECT_EQ(before, lines(m_idLease));

    // Paid by a payment since the split screen read it: splitting would leave it half unpaid.
    ASSERT_TRUE(db_Execute("UPDATE RentLog SET IdTransaction = 77 WHERE IdRentLog = ?", {id}));
    EXPECT_FALSE(split->SaveSplit(part("300"), part("700"), &why));
    EXPECT_TRUE(why.contains("paid")) << why.toStdString();
    EXPECT_EQ(1, lines(m_idLease).size());

    ASSERT_TRUE(db_Execute("DELETE FROM RentLog WHERE IdRentLog = ?", {id}));
    EXPECT_FALSE(split->SaveSplit(part("300"), part("700"), &why));
    EXPECT_TRUE(why.contains("deleted")) << why.toStdString();
    EXPECT_TRUE(lines(m_idLease).isEmpty()) << "no charge is created twice";
}

TEST_F(RentChargesTest, SplittingAPaidChargeKeepsThePaymentOnBothParts)
{
    const int id = charge(1, "Rent", "1000", 1, 555);
    ASSERT_TRUE(RentSplit::Load(id)->SaveSplit(part("400"), part("600")));
    EXPECT_EQ(2, db_CountWhere("RentLog", "IdTransaction = 555"));
    EXPECT_EQ(0, db_CountWhere("RentLog", "IdRentLog = ?", {id}));
}

} // namespace
