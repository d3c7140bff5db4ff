#pragma once
// A new database in a temporary folder with one unit and one tenant, and the few helpers the
// lease tests share: adding leases from a table of field values, reading rent log lines back,
// and hearing the change notices.
#include "Currency.h"
#include "DbValue.h"
#include "NoticeRecorder.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestMoney.h"
#include "TestRows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

inline QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// One rent log line as the tests compare it.
struct Line {
    QString date;
    int lineClass = 0;
    QString category;
    QString amount; // Currency::toString, "50", "-50", "1000"
    QString description;
    int flags = 0;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& line);

// Shorthands for the lines the engine writes.
Line rentLine(const QString& date, const QString& amount = "1000");
Line lateFee(const QString& date, const QString& amount);
Line subsidyLine(const QString& date, const QString& amount);

class LeaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A running monthly lease on the test unit and tenant: Contracted, 12 months from
    // 01/01/2025, rent 1000 due 03/01/2025, last updated 02/27/2025, no fees; fields override.
    int addLease(const Fields& fields = {});
    int addUnit(const DbValue& rent, int idBuilding = 0);
    int addTenant(const QString& lastName);

    QList<Line> lines(int idLease) const;
    DbValue leaseField(int idLease, const QString& field) const;
    QString unitStatus() const;
    QString tenantStatus() const;
    // Sets today and runs the engine on the lease.
    bool postOn(const QDate& today, int idLease, bool rollForward = false, bool reprocess = false,
                QString* why = nullptr);
    RecordsetPtr openLease(int idLease) const;

    std::unique_ptr<TestDatabase> m_db;
    int m_idUnit = 0;
    int m_idTenant = 0;
};
