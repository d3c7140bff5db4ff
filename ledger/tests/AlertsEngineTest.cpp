// The alert lines kind by kind, the stored lines and their purge, and the database summary, on a
// new database with the clock fixed.
#include "AlertsEngine.h"

#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "Preferences.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const AlertEntry& line)
{
    return out << "{" << line.dbType << ", " << line.Id << ", \"" << line.Description.toStdString() << "\", "
               << line.ImageKey.toStdString() << "}";
}

std::ostream& operator<<(std::ostream& out, const SummaryLine& line)
{
    return out << "{\"" << line.Label.toStdString() << "\", \"" << line.Value.toStdString() << "\""
               << (line.Heading ? ", heading" : "") << "}";
}

namespace {

const QDate Today(2025, 6, 10);

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

class AlertsEngine : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        ResetPreferences();
        Clock::setToday(Today);
        m_building = building("12 Harbour Lane");
        m_unit = unit(m_building, "2B");
    }
    void TearDown() override
    {
        ResetPreferences();
        LedgerTest::TearDown();
    }

    int building(const QString& address, const Fields& more = {})
    {
        Fields fields = {{"Address", address}, {"InsNextDue", ""}, {"HOANextDue", ""}};
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        return insertRow("Building", "IdBuilding", fields);
    }
    int unit(int idBuilding, const DbValue& name)
    {
        return insertRow("Unit", "IdUnit", {{"IdBuilding", idBuilding}, {"Unit", name}});
    }
    int lease(int idUnit, const Fields& more)
    {
        Fields fields = {
            {"IdUnit", idUnit}, {"IdTenant", m_tenant}, {"Status", "Pending"}, {"RentStatus", "Current"}};
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        return insertRow("Lease", "IdLease", fields);
    }
    int mortgage(const Fields& fields) { return insertRow("Mortgage", "IdMortgage", fields); }
    void storedAlert(const DbValue& entryDate, const QString& text)
    {
        ASSERT_TRUE(
            db_Execute("INSERT INTO Alerts (EntryDate, Description) VALUES (?, ?)", {entryDate, text}));
    }
    QStringList storedTexts() const
    {
        QStringList texts;
        for (const AlertEntry& line : StoredAlerts())
            texts << line.Description;
        return texts;
    }

    int m_building = 0;
    int m_unit = 0;
};

// Insurance, HOA and escrow share the rule 1 <= days ahead <= window.
struct DatedCase {
    const char* name;
    AlertKind kind;
    int window;
    int daysAhead;
    const char* expected; // "" for no line
};

class DatedKinds : public AlertsEngine, public ::testing::WithParamInterface<DatedCase> {};

TEST_P(DatedKinds, ListedFromTomorrowToTheLastDayOfTheWindow)
{
    const DatedCase c = GetParam();
    const QDate due = Today.addDays(c.daysAhead);
    int id = 0;
    switch (c.kind) {
    case AlertKind::InsuranceRenewal:
        InsRenewDays = c.window;
        id = building("7 Quay Row", {{"InsNextDue", dateText(due)}});
        break;
    case AlertKind::HoaDues:
        HOAPmtDays = c.window;
        id = building("7 Quay Row", {{"HOANextDue", dateText(due)}});
        break;
    default:
        MtgEscrowDays = c.window;
        id = mortgage({{"AccountNumber", "ESC-41"}, {"LastEscrowReview", dateText(due.addYears(-1))}});
        break;
    }
    const QList<AlertEntry> lines = AlertsOfKind(c.kind, Today);
    if (QString(c.expected).isEmpty()) {
        EXPECT_TRUE(lines.isEmpty()) << lines.value(0);
        return;
    }
    const bool onBuilding = c.kind != AlertKind::EscrowReview;
    const AlertEntry expected{onBuilding ? 28 : 3, id, c.expected, onBuilding ? "PROPERTY" : "MORTGAGE"};
    EXPECT_EQ(QList<AlertEntry>({expected}), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DatedKinds,
    ::testing::Values(DatedCase{"InsuranceTomorrow", AlertKind::InsuranceRenewal, 30, 1,
                                "Insurance renewal due in 1 days for Building 7 Quay Row"},
                      DatedCase{"InsuranceToday", AlertKind::InsuranceRenewal, 30, 0, ""},
                      DatedCase{"InsuranceYesterday", AlertKind::InsuranceRenewal, 30, -1, ""},
                      DatedCase{"InsuranceDay30", AlertKind::InsuranceRenewal, 30, 30,
                                "Insurance renewal due in 30 days for Building 7 Quay Row"},
                      DatedCase{"InsuranceDay31", AlertKind::InsuranceRenewal, 30, 31, ""},
                      DatedCase{"HoaTomorrow", AlertKind::HoaDues, 15, 1,
                                "HOA renewal due in 1 days for Building 7 Quay Row"},
                      DatedCase{"HoaDay15", AlertKind::HoaDues, 15, 15,
                                "HOA renewal due in 15 days for Building 7 Quay Row"},
                      DatedCase{"HoaDay16", AlertKind::HoaDues, 15, 16, ""},
                      DatedCase{"HoaToday", AlertKind::HoaDues, 15, 0, ""},
                      DatedCase{"EscrowTomorrow", AlertKind::EscrowReview, 30, 1,
                                "Escrow review due in 1 days for Mortgage account # ESC-41"},
                      DatedCase{"EscrowDay30", AlertKind::EscrowReview, 30, 30,
                                "Escrow review due in 30 days for Mortgage account # ESC-41"},
                      DatedCase{"EscrowDay31", AlertKind::EscrowReview, 30, 31, ""},
                      DatedCase{"EscrowYesterday", AlertKind::EscrowReview, 30, -1, ""}),
    [](const ::testing::TestParamInfo<DatedCase>& info) { return std::string(info.param.name); });

TEST_F(AlertsEngine, DayWindowsComeFromThePreferences)
{
    building("7 Quay Row", {{"InsNextDue", dateText(Today.addDays(40))}});
    EXPECT_TRUE(AlertsOfKind(AlertKind::InsuranceRenewal, Today).isEmpty());
    InsRenewDays = 40;
    EXPECT_EQ(1, AlertsOfKind(AlertKind::InsuranceRenewal, Today).size());
    InsRenewDays = 0;
    EXPECT_FALSE(AlertKindEnabled(AlertKind::InsuranceRenewal));
    InsRenewDays = 40;
    InsRenew = false;
    EXPECT_FALSE(AlertKindEnabled(AlertKind::InsuranceRenewal));
    EXPECT_TRUE(GetAlerts().isEmpty());
}

TEST_F(AlertsEngine, DatesThatCannotBeReadGiveNoLine)
{
    building("7 Quay Row", {{"InsNextDue", "soon"}, {"HOANextDue", "13/45/2025"}});
    mortgage({{"AccountNumber", "ESC-9"}, {"LastEscrowReview", "n/a"}});
    lease(m_unit, {{"Status", "Contracted"}, {"TermType", "Month(s)"}, {"Term", 12}, {"DateRenewed", ""}});
    EXPECT_TRUE(GetAlerts().isEmpty());
}

// A lease renewed on 1/15/2025 for 12 months runs out on 1/15/2026 and is listed for the 45 days
// before that day.
struct ExpiryCase {
    const char* name;
    const char* termType;
    int term;
    QDate today;
    int expectedDays; // 0 for no line
};

class LeaseExpiry : public AlertsEngine, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(LeaseExpiry, ListedWithinTheWindowBeforeTheTermEnds)
{
    const ExpiryCase c = GetParam();
    const int id = lease(m_unit, {{"Status", "Contracted"},
                                  {"TermType", c.termType},
                                  {"Term", c.term},
                                  {"DateRenewed", "01/15/2025"}});
    const QList<AlertEntry> lines = AlertsOfKind(AlertKind::LeaseExpiring, c.today);
    if (c.expectedDays == 0) {
        EXPECT_TRUE(lines.isEmpty()) << lines.value(0);
        return;
    }
    const QString text =
        QStringLiteral("Lease expiring in %1 days for Quill at 12 Harbour Lane unit 2B").arg(c.expectedDays);
    EXPECT_EQ(QList<AlertEntry>({{2, id, text, "LEASE"}}), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, LeaseExpiry,
    ::testing::Values(ExpiryCase{"MonthsFirstDay", "Month(s)", 12, QDate(2025, 12, 1), 45},
                      ExpiryCase{"MonthsDayBefore", "Month(s)", 12, QDate(2026, 1, 14), 1},
                      ExpiryCase{"MonthsTooEarly", "Month(s)", 12, QDate(2025, 11, 30), 0},
                      ExpiryCase{"MonthsOnTheDay", "Month(s)", 12, QDate(2026, 1, 15), 0},
                      ExpiryCase{"MonthToMonthCountsMonths", "MTM", 6, QDate(2025, 7, 5), 10},
                      ExpiryCase{"WeekToWeekCountsMonths", "WTW", 1, QDate(2025, 2, 10), 5},
                      ExpiryCase{"Weeks", "Week(s)", 10, QDate(2025, 3, 20), 6},
                      ExpiryCase{"Weekly", "Weekly", 2, QDate(2025, 1, 28), 1},
                      ExpiryCase{"Years", "Year(s)", 2, QDate(2027, 1, 5), 10},
                      ExpiryCase{"Yearly", "Yearly", 1, QDate(2026, 1, 14), 1}),
    [](const ::testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

TEST_F(AlertsEngine, OnlyContractedLeasesExpire)
{
    for (const char* status : {"Pending", "MTM", "Notice", "Expired"})
        lease(m_unit,
              {{"Status", status}, {"TermType", "Month(s)"}, {"Term", 12}, {"DateRenewed", "01/15/2025"}});
    EXPECT_TRUE(AlertsOfKind(AlertKind::LeaseExpiring, QDate(2025, 12, 20)).isEmpty());
}

TEST_F(AlertsEngine, MonthTermsEndOnTheLastDayOfAShortMonth)
{
    const int id = lease(
        m_unit,
        {{"Status", "Contracted"}, {"TermType", "Month(s)"}, {"Term", 1}, {"DateRenewed", "01/31/2025"}});
    // 1/31 plus one month is 2/28.
    EXPECT_EQ(QList<AlertEntry>(
                  {{2, id, "Lease expiring in 1 days for Quill at 12 Harbour Lane unit 2B", "LEASE"}}),
              AlertsOfKind(AlertKind::LeaseExpiring, QDate(2025, 2, 27)));
}

TEST_F(AlertsEngine, RentNoticesForEveryStatusThatNeedsAction)
{
    const int due = lease(m_unit, {{"RentStatus", "Due"}});
    const int late = lease(m_unit, {{"RentStatus", "Late"}});
    lease(m_unit, {{"RentStatus", "Current"}});
    const int unnamed = lease(unit(m_building, ""), {{"RentStatus", "Warning"}});
    const int nullName = lease(unit(m_building, DbValue()), {{"RentStatus", "Eviction"}});
    EXPECT_EQ(QList<AlertEntry>({
                  {2, due, "Rent Notice: Due for Lease Quill at 12 Harbour Lane unit 2B", "LEASE"},
                  {2, late, "Rent Notice: Late for Lease Quill at 12 Harbour Lane unit 2B", "LEASE"},
                  {2, unnamed, "Rent Notice: Warning for Lease Quill at 12 Harbour Lane", "LEASE"},
                  {2, nullName, "Rent Notice: Eviction for Lease Quill at 12 Harbour Lane", "LEASE"},
              }),
              AlertsOfKind(AlertKind::RentNotice, Today));
}

TEST_F(AlertsEngine, RentNoticesNeedTheLeaseUnitBuildingAndTenant)
{
    insertRow("Lease", "IdLease", {{"IdUnit", m_unit}, {"IdTenant", 0}, {"RentStatus", "Late"}});
    lease(unit(0, "9"), {{"RentStatus", "Late"}});
    EXPECT_TRUE(AlertsOfKind(AlertKind::RentNotice, Today).isEmpty());
}

TEST_F(AlertsEngine, MortgagePaymentsWithAndWithoutALender)
{
    const int lender =
        insertRow("Account", "IdAccount", {{"ShowAs", "Coastal Savings"}, {"AccountType", "Mortgagee"}});
    const int withLender =
        mortgage({{"IdMortgagee", lender}, {"AccountNumber", "88-1"}, {"PmtStatus", "Due"}});
    const int noLender = mortgage({{"IdMortgagee", 0}, {"AccountNumber", "88-2"}, {"PmtStatus", "Late"}});
    const int gone = mortgage({{"IdMortgagee", 999999}, {"AccountNumber", "88-3"}, {"PmtStatus", "Late"}});
    mortgage({{"IdMortgagee", lender}, {"AccountNumber", "88-4"}, {"PmtStatus", "Current"}});
    EXPECT_EQ(QList<AlertEntry>({
                  {3, withLender, "Mortgage Payment for Coastal Savings account # 88-1 is Due", "MORTGAGE"},
                  {3, noLender, "Mortgage Payment for account # 88-2 is Late", "MORTGAGE"},
                  {3, gone, "Mortgage Payment for account # 88-3 is Late", "MORTGAGE"},
              }),
              AlertsOfKind(AlertKind::MortgagePayment, Today));
}

TEST_F(AlertsEngine, AMortgageWithoutAnAccountNumberIsNamedByItsDescriptionElseAsARecord)
{
    // No number (Null, empty or blanks): the loan's description names it, or with none the record.
    const int lender =
        insertRow("Account", "IdAccount", {{"ShowAs", "Coastal Savings"}, {"AccountType", "Mortgagee"}});
    const QString review = dateText(Today.addYears(-1).addDays(5));
    const int bridge = mortgage({{"IdMortgagee", lender}, {"Description", "Bridge loan"}, {"PmtStatus", "Late"},
                                 {"LastEscrowReview", review}});
    const int blank = mortgage({{"IdMortgagee", 0}, {"AccountNumber", "  "}, {"Description", " "},
                                {"PmtStatus", "Due"}, {"LastEscrowReview", review}});
    const QString record = QStringLiteral("Mortgage %1").arg(blank);
    EXPECT_EQ(QList<AlertEntry>({
                  {3, bridge, "Mortgage Payment for Coastal Savings Bridge loan is Late", "MORTGAGE"},
                  {3, blank, "Mortgage Payment for " + record + " is Due", "MORTGAGE"},
              }),
              AlertsOfKind(AlertKind::MortgagePayment, Today));
    EXPECT_EQ(QList<AlertEntry>({
                  {3, bridge, "Escrow review due in 5 days for Bridge loan", "MORTGAGE"},
                  {3, blank, "Escrow review due in 5 days for " + record, "MORTGAGE"},
              }),
              AlertsOfKind(AlertKind::EscrowReview, Today));
}

TEST_F(AlertsEngine, OpenAndVendorWorkOrders)
{
    const int open =
        insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Leaking tap"}, {"Status", "Open"}});
    const int vendor =
        insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Roof, east side"}, {"Status", "Vendor"}});
    insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Painted hall"}, {"Status", "Completed"}});
    insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Old job"}, {"Status", "Closed"}});
    EXPECT_EQ(QList<AlertEntry>({{6, open, "Open Work Order: Leaking tap", "WORKORDER"},
                                 {6, vendor, "Open Work Order: Roof, east side", "WORKORDER"}}),
              AlertsOfKind(AlertKind::OpenWorkOrder, Today));
}

TEST_F(AlertsEngine, KindsInTheirOrderThenStoredLines)
{
    storedAlert(dateText(Today), "Auto Event Launched: Monthly management fee [06/10/2025]");
    building("3 Mill Road",
             {{"HOANextDue", dateText(Today.addDays(3))}, {"InsNextDue", dateText(Today.addDays(2))}});
    lease(m_unit, {{"Status", "Contracted"},
                   {"RentStatus", "Late"},
                   {"TermType", "Month(s)"},
                   {"Term", 12},
                   {"DateRenewed", dateText(Today.addDays(4).addMonths(-12))}});
    mortgage({{"AccountNumber", "M-5"},
              {"PmtStatus", "Due"},
              {"LastEscrowReview", dateText(Today.addDays(5).addYears(-1))}});
    insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Gate"}, {"Status", "Open"}});
    QStringList texts;
    for (const AlertEntry& line : GetAlerts())
        texts << line.Description;
    EXPECT_EQ(QStringList({
                  "Rent Notice: Late for Lease Quill at 12 Harbour Lane unit 2B",
                  "Mortgage Payment for account # M-5 is Due",
                  "Open Work Order: Gate",
                  "Escrow review due in 5 days for Mortgage account # M-5",
                  "Lease expiring in 4 days for Quill at 12 Harbour Lane unit 2B",
                  "Insurance renewal due in 2 days for Building 3 Mill Road",
                  "HOA renewal due in 3 days for Building 3 Mill Road",
                  "Auto Event Launched: Monthly management fee [06/10/2025]",
              }),
              texts);

    LateRent = LateMortgage = WOStatus = MtgEscrow = LeaseExpiring = InsRenew = HOAPmt = false;
    EXPECT_EQ(
        QList<AlertEntry>({{0, 0, "Auto Event Launched: Monthly management fee [06/10/2025]", "AUTOEVENT"}}),
        GetAlerts());
}

TEST_F(AlertsEngine, OldStoredLinesAreShownOnceThenDeleted)
{
    ASSERT_EQ(7, KeepDays);
    storedAlert(dateText(Today), "today");
    storedAlert(dateText(Today.addDays(-6)), "six days old");
    storedAlert(dateText(Today.addDays(-7)), "seven days old");
    storedAlert(dateText(Today.addDays(-40)), "forty days old");
    storedAlert(DbValue(), "undated");
    storedAlert("", "empty date");
    storedAlert("someday", "unreadable date");

    QStringList shown;
    for (const AlertEntry& line : GetAlerts()) {
        EXPECT_EQ(0, line.dbType);
        EXPECT_EQ(0, line.Id);
        EXPECT_EQ("AUTOEVENT", line.ImageKey);
        shown << line.Description;
    }
    EXPECT_EQ(QStringList({"today", "six days old", "seven days old", "forty days old", "undated",
                           "empty date", "unreadable date"}),
              shown);
    EXPECT_EQ(QStringList({"today", "six days old"}), storedTexts());
    EXPECT_EQ(2, GetAlerts().size());
}

TEST_F(AlertsEngine, PurgeFollowsTheKeepDaysPreference)
{
    storedAlert(dateText(Today.addDays(-2)), "two days old");
    storedAlert(dateText(Today.addDays(-3)), "three days old");
    KeepDays = 3;
    GetAlerts();
    EXPECT_EQ(QStringList({"two days old"}), storedTexts());
    // The configuration's own keep setting is not the one the purge reads.
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET KeepAlerts = 1"));
    GetAlerts();
    EXPECT_EQ(QStringList({"two days old"}), storedTexts());
    EXPECT_TRUE(PurgeStoredAlerts(Today, 0));
    EXPECT_TRUE(storedTexts().isEmpty());
}

TEST_F(AlertsEngine, NothingToReport)
{
    EXPECT_TRUE(GetAlerts().isEmpty());
    EXPECT_EQ((AlertEntry{0, 0, "No Active Alerts.", "WARNING"}), NoAlertsEntry());
    EXPECT_EQ("(0) Active Alerts", AlertsCaption(0));
    EXPECT_EQ("(12) Active Alerts", AlertsCaption(12));
}

TEST_F(AlertsEngine, AFailingQueryGivesNoLinesOfItsKind)
{
    const int gate = insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Gate"}, {"Status", "Open"}});
    storedAlert(dateText(Today), "kept");
    ASSERT_TRUE(db_Execute("DROP TABLE Mortgage"));
    EXPECT_EQ(
        QList<AlertEntry>({{6, gate, "Open Work Order: Gate", "WORKORDER"}, {0, 0, "kept", "AUTOEVENT"}}),
        GetAlerts());
}

class Summary : public AlertsEngine {
protected:
    void money(const QString& date, int ien, const char* amount)
    {
        insertRow("Transactions", "IdTransaction",
                  {{"DateEffective", date}, {"IEN", ien}, {"Amount", Currency::parse(amount).value()}});
    }
    void rentLog(int cls, int idTransaction, const char* amount)
    {
        insertRow(
            "RentLog", "IdRentLog",
            {{"Class", cls}, {"IdTransaction", idTransaction}, {"Amount", Currency::parse(amount).value()}});
    }
};

QList<SummaryLine> summaryWith(const QStringList& values)
{
    const QStringList labels = {
        "Income - Month to Date",  "Income - Year to Date", "Expenses - Month to Date",
        "Expenses - Year to Date", "Total Rent Due",        "Total Rent Subsidy Due",
        "Lease Option Credits",    "Total Deposits Held",   "Total Mortgage Balances",
        "Mortgage Payments Due",   "Total Market Value",    "Total Equity"};
    auto total = [&](int i) { return SummaryLine{labels[i], values[i], false}; };
    auto heading = [](const char* text) { return SummaryLine{text, " ", true}; };
    return {heading("Financial Information"),
            total(0),
            total(1),
            total(2),
            total(3),
            heading(""),
            heading("Lease Information"),
            total(4),
            total(5),
            total(6),
            total(7),
            heading(""),
            heading("Mortgage Information"),
            total(8),
            total(9),
            heading(""),
            heading("Building Information"),
            total(10),
            total(11)};
}

TEST_F(Summary, TotalsOfTheWholeDatabase)
{
    money("06/01/2025", 0, "1200.50"); // this month
    money("07/15/2025", 0, "100");     // after today: counts too
    money("05/31/2025", 0, "2000");    // this year
    money("12/31/2024", 0, "5000");    // last year
    money("06/09/2025", 1, "310.25");
    money("01/01/2025", 1, "89.75");
    money("06/05/2025", 2, "999"); // unclassified: neither
    money("", 0, "777");           // no date: neither
    rentLog(1, 0, "950");
    rentLog(1, 0, "950.5");
    rentLog(1, 4242, "950"); // paid
    rentLog(2, 0, "400");
    rentLog(2, 4242, "400");
    rentLog(4, 0, "25");
    rentLog(4, 4242, "25"); // option credits count paid or not
    lease(m_unit, {{"DepositBalance", Currency::parse("1500").value()}});
    lease(m_unit, {{"DepositBalance", Currency::parse("-250.4").value()}});
    mortgage({{"CurrentPV", Currency::parse("182345.67").value()}});
    mortgage({{"CurrentPV", Currency::parse("1000000").value()}});
    insertRow("MortgageLog", "IdMortgageLog",
              {{"IdTransaction", 0}, {"Total", Currency::parse("1433.1").value()}});
    insertRow("MortgageLog", "IdMortgageLog",
              {{"IdTransaction", 77}, {"Total", Currency::parse("1433.1").value()}});
    ASSERT_TRUE(db_Execute("UPDATE Building SET MktValue = 250000, Equity = -1250.5"));

    EXPECT_EQ(summaryWith({"1,300.50", "3,300.50", "310.25", "400.00", "1,900.50", "400.00", "50.00",
                           "1,249.60", "1,182,345.67", "1,433.10", "250,000.00", "(1,250.50)"}),
              DatabaseSummary(Today));
}

TEST_F(Summary, YearStartsInJanuaryAndMonthOnTheFirst)
{
    money("01/01/2026", 0, "10");
    money("12/31/2025", 0, "20");
    money("01/31/2026", 0, "40");
    const QList<SummaryLine> lines = DatabaseSummary(QDate(2026, 1, 31));
    EXPECT_EQ("50.00", lines[1].Value);
    EXPECT_EQ("50.00", lines[2].Value);
    const QList<SummaryLine> february = DatabaseSummary(QDate(2026, 2, 1));
    EXPECT_EQ("0.00", february[1].Value);
    EXPECT_EQ("50.00", february[2].Value);
}

TEST_F(Summary, EmptyTablesAndFailedQueriesShowZero)
{
    ASSERT_TRUE(db_Execute("DELETE FROM Building"));
    QStringList zeros;
    for (int i = 0; i < 12; ++i)
        zeros << "0.00";
    EXPECT_EQ(summaryWith(zeros), DatabaseSummary(Today));

    insertRow("MortgageLog", "IdMortgageLog", {{"IdTransaction", 0}, {"Total", 5}});
    EXPECT_EQ("5.00", DatabaseSummary(Today)[14].Value);
    ASSERT_TRUE(db_Execute("DROP TABLE MortgageLog"));
    ASSERT_TRUE(db_Execute("DROP TABLE Transactions"));
    EXPECT_EQ(summaryWith(zeros), DatabaseSummary(Today));
    EXPECT_TRUE(SummaryTotal("SELECT 1 AS Total FROM Building").isZero()); // no row
}

TEST(SummaryAmount, FormattedWithParenthesesForNegatives)
{
    struct Case {
        const char* amount;
        const char* shown;
    };
    for (const Case& c :
         {Case{"0", "0.00"}, Case{"0.004", "0.00"}, Case{"0.5", ".50"}, Case{"1234567.891", "1,234,567.89"},
          Case{"-42", "(42.00)"}, Case{"-0.004", "0.00"}})
        EXPECT_EQ(c.shown, FormatSummaryAmount(Currency::parse(c.amount).value())) << c.amount;
}

} // namespace
