// Editing one rent log line by hand and splitting a charge in two, checked to the cent.
#include "LeaseTestBed.h"
#include "LogSums.h"

#include "Clock.h"
#include "Database.h"
#include "AllProg.h"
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

// Every part in whole cents; with Auto Calc the parts add up to the charge exactly, without it
// they are stored as given. The lease's stored balances follow each split.
TEST_F(RentChargesTest, SplitPartsAreWholeCentsAndAutoCalcKeepsEveryCent)
{
    struct Case {
        const char* name;
        int lineClass;
        const char* original;
        bool autoCalc;
        const char* first;  // as typed; empty: the proposal
        const char* second; // as typed, read only without Auto Calc
        const char* storedFirst;
        const char* storedSecond;
    } cases[] = {
        {"three decimals typed", 1, "100", true, "33.333", "", "33.33", "66.67"},
        {"three decimals typed, no Auto Calc", 1, "100", false, "33.335", "66.664", "33.34", "66.66"},
        {"odd cents proposed", 1, "100.01", true, "", "", "50", "50.01"},
        {"odd cents as typed", 1, "100.01", false, "50", "50", "50", "50"},
        {"a cent and a half", 1, "0.03", true, "0.015", "", "0.02", "0.01"},
        {"a discount", 1, "-50.01", true, "", "", "-25", "-25.01"},
        {"a subsidy", 2, "333.33", true, "", "", "166.66", "166.67"},
        {"a deposit", 3, "500", true, "166.665", "", "166.66", "333.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        std::optional<RentSplit> split = RentSplit::Load(charge(c.lineClass, "Rent", c.original, 0));
        ASSERT_TRUE(split);
        split->AutoCalc = c.autoCalc;
        SplitPart first = part(*c.first ? c.first : "0");
        if (!*c.first)
            first.Amount = split->FirstProposal();
        SplitPart second = part(*c.second ? c.second : "0", false, "Deferred Rent");
        QString why;
        ASSERT_TRUE(split->SaveSplit(first, second, &why)) << why.toStdString();
        const QList<Line> stored = lines(m_idLease);
        ASSERT_EQ(2, stored.size());
        const Currency a = SafeCCur(stored[0].amount), b = SafeCCur(stored[1].amount);
        EXPECT_EQ(money(c.storedFirst), a);
        EXPECT_EQ(money(c.storedSecond), b);
        if (c.autoCalc) {
            EXPECT_EQ(money(c.original), a + b);
        }
        EXPECT_EQ(BalancesText(LogSums(m_idLease)), BalancesText(StoredBalances(m_idLease)));
    }
}

TEST_F(RentChargesTest, ASplitOfASplitKeepsTheWholeCharge)
{
    std::optional<RentSplit> split = RentSplit::Load(charge(1, "Rent", "100.01", 1));
    split->AutoCalc = true;
    SplitPart first = part("0", true);
    first.Amount = split->FirstProposal();
    ASSERT_TRUE(split->SaveSplit(first, part("0", false, "Deferred Rent")));
    const int rest = db_GetResult("SELECT IdRentLog FROM RentLog WHERE Description = 'Deferred Rent'").toInt();
    std::optional<RentSplit> again = RentSplit::Load(rest);
    ASSERT_TRUE(again);
    again->AutoCalc = true;
    ASSERT_TRUE(again->SaveSplit(part("16.667"), part("0", false, "Later")));
    EXPECT_EQ((QList<Line>{{"03/01/2025", 1, "Rent", "50", "Rent", 1},
                           {"03/01/2025", 1, "Rent", "16.67", "Rent", 0},
                           {"03/01/2025", 1, "Rent", "33.34", "Later", 0}}),
              lines(m_idLease));
    EXPECT_EQ(money("100.01"), leaseField(m_idLease, "RentDue").toCurrency());
}

} // namespace
