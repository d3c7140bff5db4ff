#pragma once
// A new database with every table of the suite and one record of every kind
// with its dependants, plus the recorders the deletion and broadcast tests share.
#include "DbValue.h"
#include "NoticeRecorder.h"
#include "Database.h"
#include "PromptScript.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// Record ids of the fixture (see DeleteFixture.cpp for what refers to what).
enum Id : int {
    Building1 = 100,
    Unit1 = 101,
    Unit2 = 102, // B1 has two units
    Building2 = 200,
    Unit3 = 201,    // B2 has one
    LoneUnit = 300, // claimed by no building
    Owner1 = 400,
    OwnerLink1 = 401,
    OwnerLink2 = 402,
    Manager1 = 410,
    ManagerLink1 = 411,
    Vendor1 = 420,
    Owner2 = 430,
    OwnerLink3 = 431,
    OwnerLink4 = 432,
    Tenant1 = 500,
    Lease1 = 510,
    RentUnpaid = 511,
    RentPaid = 512,
    RentPayment = 513,
    Incident1 = 520,
    Tenant2 = 530,
    Lease2 = 540,
    RentTrans = 600,
    PlainTrans = 610,
    MortgageTrans = 620,
    Mortgage1 = 700,
    MtgUnpaid = 701,
    MtgPaid = 702,
    MtgPayment = 703,
    AutoEvent1 = 800,
    WorkOrder1 = 900,
    WOItem1 = 901,
    Appliance1 = 950,
    SvcContract1 = 960,
    Room1 = 970,
    Content1 = 980,
    DepositB1 = 990,
    DepositU1 = 991,
    Mileage1 = 1000,
    Doc1 = 1010,
    Analysis1 = 1020,
    DiscNote1 = 1030,
    Alert4 = 1040, // an alert has no table; only its linked file
};

// Answers every question from a script (Yes when it runs out) and keeps what was asked, and
// whether a transaction was open at that moment.
class DeletePrompts : public PromptScript {
public:
    explicit DeletePrompts(std::initializer_list<PromptAnswer> script = {}) : PromptScript(script)
    {
        yesWhenOut = true;
        onPrompt = [this](const PromptRequest&) { inTransaction.push_back(db_InTransaction()); };
    }
    std::vector<bool> inTransaction; // one per request
};

// Every row of every table: "Table key" to its fields ("Field" to value text).
using Snapshot = std::map<std::string, std::map<std::string, std::string>>;

class DeleteFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of the full fixture (SetUp adds them).
    static void insertRecords();
    static void insert(const QString& table, const std::vector<std::pair<QString, DbValue>>& fields);

    Snapshot snapshot() const;
    // "-Table key" for a removed row, "+Table key" for an added one, "~Table key Field=new" for a
    // changed field.
    static std::set<std::string> diff(const Snapshot& before, const Snapshot& after);
    std::set<std::string> changesSince(const Snapshot& before) const { return diff(before, snapshot()); }

    // Makes every DELETE on the table fail from the database side.
    static void failDeletesOn(const QString& table);

    std::unique_ptr<TestDatabase> database;
    bool oldConfirmDelete = true;
};

} // namespace fixture
