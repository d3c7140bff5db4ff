#pragma once
// A new database in a temporary folder with two accounts and a tenant, the clock fixed, and the
// helpers the ledger tests share: events from a table of field values, the ledger and alert rows
// read back in date order, and the change notices heard.
#include "DbValue.h"
#include "NoticeRecorder.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// One Transactions row as the event tests compare it.
struct Posted {
    QString date;
    QString amount; // Currency::toString: "25", "12.5"
    QString description;
    bool operator==(const Posted&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Posted& row);

struct AlertLine {
    QString date;
    QString text;
    bool operator==(const AlertLine&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AlertLine& line);

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An enabled scheduled Month event, period 1, never fired, posting 25 under "Management Fee"
    // from the owner account to the manager account, no alert; fields override.
    int addEvent(const Fields& fields = {});
    // An enabled triggered event on the tenant and "Rent Payment", posting 10 (fields override).
    int addTriggeredEvent(const Fields& fields = {});

    DbValue eventField(int idAutoEvent, const QString& field) const;
    QList<Posted> posted() const;
    QList<AlertLine> alerts() const;
    // Passes RunScheduledAutoEvents of one catch-up on the given day until one returns False (at
    // most limit passes); the results in order.
    QList<bool> passesOn(const QDate& today, int limit = 50);
    // Makes the database refuse inserts into table where the condition on NEW holds.
    void refuseInsertsWhere(const QString& table, const QString& condition);

    std::unique_ptr<TestDatabase> m_db;
    int m_owner = 0;   // account "Harbour Lane Holdings"
    int m_manager = 0; // account "Ostrava Property Care"
    int m_tenant = 0;  // tenant "Quill, Amara J"
};
