// Moving a unit to another building, headless on a new database: everything that names the unit
// follows it, the target becomes multi-unit when it holds several, and a failure moves nothing.
#include "UnitMove.h"

#include "Database.h"
#include "NoticeRecorder.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <gtest/gtest.h>

namespace {
class UnitMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
        Transaction tx;
        oak = insertRow("Building", "IdBuilding", {{"Address", "12 Oak St"}});
        elm = insertRow("Building", "IdBuilding", {{"Address", "5 Elm Ave"}});
        pine = insertRow("Building", "IdBuilding", {{"Address", "9 Pine Rd"}});
        oak1a = insertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "1A"}});
        oak1b = insertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "1B"}});
        insertRow("Unit", "IdUnit", {{"IdBuilding", elm}, {"Unit", "Only"}});
        event1a = insertRow("AutoEvent", "IdAutoEvent", {{"IdBuilding", oak}, {"IdUnit", oak1a}});
        trans1a = insertRow("Transactions", "IdTransaction", {{"IdBuilding", oak}, {"IdUnit", oak1a}});
        trans1b = insertRow("Transactions", "IdTransaction", {{"IdBuilding", oak}, {"IdUnit", oak1b}});
        ASSERT_TRUE(tx.commit());
    }
    static int number(const QString& sql, int id) { return db_GetResult(sql, {id}).toInt(); }
    static int buildingOfUnit(int id) { return number("SELECT IdBuilding FROM Unit WHERE IdUnit = ?", id); }
    static int buildingOfEvent(int id)
    {
        return number("SELECT IdBuilding FROM AutoEvent WHERE IdAutoEvent = ?", id);
    }
    static int buildingOfTransaction(int id)
    {
        return number("SELECT IdBuilding FROM Transactions WHERE IdTransaction = ?", id);
    }
    static bool multi(int id)
    {
        return db_GetResult("SELECT Multi FROM Building WHERE IdBuilding = ?", {id}).toBool();
    }

    TestDatabase db;
    int oak = 0, elm = 0, pine = 0, oak1a = 0, oak1b = 0, event1a = 0, trans1a = 0, trans1b = 0;
};

TEST_F(UnitMoveTest, TheUnitItsEventsAndItsTransactionsMoveAndTheTargetBecomesMultiUnit)
{
    NoticeRecorder heard;
    QString error;
    ASSERT_TRUE(MoveUnitToBuilding(oak1a, elm, error)) << error.toStdString();
    EXPECT_EQ(buildingOfUnit(oak1a), elm);
    EXPECT_EQ(buildingOfEvent(event1a), elm);
    EXPECT_EQ(buildingOfTransaction(trans1a), elm);
    // The other unit of the old building and its rows stay; the old building is not changed.
    EXPECT_EQ(buildingOfUnit(oak1b), oak);
    EXPECT_EQ(buildingOfTransaction(trans1b), oak);
    EXPECT_TRUE(multi(elm));
    EXPECT_FALSE(multi(oak));
    EXPECT_EQ(heard.notices, (QList<Notice>{{29, 1, 0}, {19, 1, 0}, {10, 1, 0}}));
}

TEST_F(UnitMoveTest, AUnitAloneInItsNewBuildingLeavesItSingleUnit)
{
    QString error;
    ASSERT_TRUE(MoveUnitToBuilding(oak1b, pine, error)) << error.toStdString();
    EXPECT_EQ(buildingOfUnit(oak1b), pine);
    EXPECT_FALSE(multi(pine));
}

TEST_F(UnitMoveTest, AFailureHalfWayMovesNothingAndSaysWhy)
{
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Transactions "
                           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    NoticeRecorder heard;
    QString error;
    EXPECT_FALSE(MoveUnitToBuilding(oak1a, elm, error));
    EXPECT_TRUE(error.contains("injected failure")) << error.toStdString();
    // The unit and its event were written before the transactions failed; all is undone.
    EXPECT_EQ(buildingOfUnit(oak1a), oak);
    EXPECT_EQ(buildingOfEvent(event1a), oak);
    EXPECT_EQ(buildingOfTransaction(trans1a), oak);
    EXPECT_FALSE(multi(elm));
    EXPECT_TRUE(heard.notices.isEmpty());
    EXPECT_FALSE(db_InTransaction());
}
} // namespace
