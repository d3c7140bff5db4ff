#include "LedgerTestBed.h"

#include "AutoEvents.h"
#include "Clock.h"
#include "Database.h"
#include "TestDatabase.h"

std::ostream& operator<<(std::ostream& out, const Posted& row)
{
    return out << "{" << row.date.toStdString() << ", " << row.amount.toStdString() << ", \""
               << row.description.toStdString() << "\"}";
}

std::ostream& operator<<(std::ostream& out, const AlertLine& line)
{
    return out << "{" << line.date.toStdString() << ", \"" << line.text.toStdString() << "\"}";
}

void LedgerTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>();
    ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
    m_owner = insertRow("Account", "IdAccount",
                        {{"ShowAs", "Harbour Lane Holdings"}, {"AccountType", "Building Owner"}});
    m_manager = insertRow("Account", "IdAccount",
                          {{"ShowAs", "Ostrava Property Care"}, {"AccountType", "Building Manager"}});
    m_tenant =
        insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}, {"Initial", "J"}});
}

void LedgerTest::TearDown()
{
    Clock::reset();
    m_db.reset();
}

int LedgerTest::addEvent(const Fields& fields)
{
    Fields row = {{"Description", "Monthly management fee"},
                  {"Enabled", true},
                  {"EventType", 1},
                  {"IntervalType", 3},
                  {"IntervalPeriod", 1},
                  {"LastRun", ""},
                  {"EventAction", 1},
                  {"Alert", false},
                  {"DebitType", 1},
                  {"DebitID", m_owner},
                  {"CreditType", 1},
                  {"CreditID", m_manager},
                  {"Amount", 25},
                  {"TaxCategory", "Management Fee"},
                  {"IEN", 1}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row[it.key()] = it.value();
    return insertRow("AutoEvent", "IdAutoEvent", row);
}

int LedgerTest::addTriggeredEvent(const Fields& fields)
{
    Fields row = {{"Description", "Rent receipt fee"},
                  {"EventType", 2},
                  {"IntervalType", 0},
                  {"IntervalPeriod", 0},
                  {"TriggerType", 5},
                  {"TriggerID", m_tenant},
                  {"TriggerTaxCategory", "Rent Payment"},
                  {"Amount", 10}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row[it.key()] = it.value();
    return addEvent(row);
}

DbValue LedgerTest::eventField(int idAutoEvent, const QString& field) const
{
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM AutoEvent WHERE IdAutoEvent = ?", {idAutoEvent});
    return rs && !rs->IsEOF() ? rs->field(field).value() : DbValue();
}

QList<Posted> LedgerTest::posted() const
{
    QList<Posted> rows;
    const RecordsetPtr rs = db_OpenRecordset("SELECT DateEffective, Amount, Description FROM Transactions "
                                             "ORDER BY DateValue(DateEffective), rowid");
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        rows.append({rs->field(0).toString(), rs->field(1).toCurrency().toString(), rs->field(2).toString()});
    return rows;
}

QList<AlertLine> LedgerTest::alerts() const
{
    QList<AlertLine> rows;
    const RecordsetPtr rs = db_OpenRecordset("SELECT EntryDate, Description FROM Alerts ORDER BY rowid");
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        rows.append({rs->field(0).toString(), rs->field(1).toString()});
    return rows;
}

QList<bool> LedgerTest::passesOn(const QDate& today, int limit)
{
    Clock::setToday(today);
    AutoEventCatchUp catchUp;
    QList<bool> results;
    while (results.size() < limit) {
        results.append(RunScheduledAutoEvents(&catchUp));
        if (!results.back())
            break;
    }
    return results;
}

void LedgerTest::refuseInsertsWhere(const QString& table, const QString& condition)
{
    // Test-only statement text: the names and the condition are fixed by the tests.
    ASSERT_TRUE(db_Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN %2 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                               .arg(table, condition)))
        << db_LastError().toStdString();
}
