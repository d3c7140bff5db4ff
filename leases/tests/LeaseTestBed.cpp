#include "LeaseTestBed.h"

#include "Clock.h"
#include "Database.h"
#include "LeasePosting.h"
#include "TestDatabase.h"

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << "{" << line.date.toStdString() << ", class " << line.lineClass << ", "
               << line.category.toStdString() << ", " << line.amount.toStdString() << ", \""
               << line.description.toStdString() << "\", flags " << line.flags << "}";
}

Line rentLine(const QString& date, const QString& amount)
{
    return {date, 1, "Rent", amount, "Rent due " + date, 1};
}
Line lateFee(const QString& date, const QString& amount)
{
    return {date, 1, "Late Fee", amount, "Late Fee", 0};
}
Line subsidyLine(const QString& date, const QString& amount)
{
    return {date, 2, "Rent Subsidy", amount, "Subsidy due " + date, 0};
}

void LeaseTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>();
    ASSERT_TRUE(m_db->isOpen());
    m_idUnit = addUnit(money("1000"));
    m_idTenant = addTenant("Lindqvist");
}

void LeaseTest::TearDown()
{
    Clock::reset();
    m_db.reset();
}

int LeaseTest::addUnit(const DbValue& rent, int idBuilding)
{
    return insertRow("Unit", "IdUnit",
                     {{"IdBuilding", idBuilding}, {"Unit", "2B"}, {"Status", "Avaliable"}, {"Rent", rent}});
}

int LeaseTest::addTenant(const QString& lastName)
{
    return insertRow("Tenant", "IdTenant",
                     {{"LastName", lastName}, {"FirstName", "Maren"}, {"Status", "Approved"}});
}

int LeaseTest::addLease(const Fields& overrides)
{
    Fields fields = {
        {"IdUnit", m_idUnit},
        {"IdTenant", m_idTenant},
        {"Status", "Contracted"},
        {"RentStatus", "OK"},
        {"TermType", "Month(s)"},
        {"Term", 12},
        {"ExpireOption", "MTM"},
        {"DateActive", "01/01/2025"},
        {"DateRenewed", "01/01/2025"},
        {"DateNextDue", "03/01/2025"},
        {"DateUpdated", "02/27/2025"},
        {"Rent", money("1000")},
        {"EvictDays", 15},
        {"NoticeDays", 30},
        {"OneTimeDays", 5},
        {"DailyDays", 10},
        {"DiscountDays", 5},
    };
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        fields[it.key()] = it.value();
    return insertRow("Lease", "IdLease", fields);
}

QList<Line> LeaseTest::lines(int idLease) const
{
    QList<Line> out;
    const RecordsetPtr rs = db_OpenRecordset(
        "SELECT DatePosted, Class, Category, Amount, Description, Flags FROM RentLog WHERE IdLease = ? "
        "ORDER BY rowid",
        {idLease});
    EXPECT_TRUE(rs);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out.append({rs->field("DatePosted").toString(), rs->field("Class").toInt(),
                    rs->field("Category").toString(), rs->field("Amount").toCurrency().toString(),
                    rs->field("Description").toString(), rs->field("Flags").toInt()});
    return out;
}

DbValue LeaseTest::leaseField(int idLease, const QString& field) const
{
    const RecordsetPtr rs = openLease(idLease);
    return rs && rs->RecordCount() > 0 ? rs->field(field).value() : DbValue();
}

QString LeaseTest::unitStatus() const
{
    return db_GetResult("SELECT Status FROM Unit WHERE IdUnit = ?", {m_idUnit}).toString();
}

QString LeaseTest::tenantStatus() const
{
    return db_GetResult("SELECT Status FROM Tenant WHERE IdTenant = ?", {m_idTenant}).toString();
}

bool LeaseTest::postOn(const QDate& today, int idLease, bool rollForward, bool reprocess, QString* why)
{
    Clock::setToday(today);
    return PostLeaseChargesById(idLease, rollForward, reprocess, why);
}

RecordsetPtr LeaseTest::openLease(int idLease) const
{
    return db_OpenRecordset("SELECT * FROM Lease WHERE IdLease = ?", {idLease});
}
