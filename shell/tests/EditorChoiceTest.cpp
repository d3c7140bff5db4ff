// The dispatch table: which screen opens a record and with which Setup arguments.
#include "EditorChoice.h"
#include "ScreenRegistry.h"
#include "ShellTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {
QString describe(const EditorTarget& t)
{
    QStringList args;
    for (const QVariant& a : t.args)
        args << (a.isValid() ? a.toString() : QStringLiteral("-"));
    return t.screen + QStringLiteral("(") + args.join(QLatin1Char(',')) + QStringLiteral(")");
}

TEST(EditorChoice, RecordKindsOpenTheirScreens)
{
    // Id 101, parent 202, copy-from 303, extra 4.
    const std::vector<std::pair<int, QString>> cases = {
        {1, "frmAccount(101)"},
        {2, "frmLease(101,202)"},
        {3, "frmMortgage(101,202)"},
        {5, "frmTenant(101)"},
        {6, "frmWorkOrder(101)"},
        {7, "frmIncident(101,202)"},
        {8, "frmAppliance(101,202)"},
        {9, "frmRoom(101,202)"},
        {12, "frmMileage(101)"},
        {15, "frmOwnerLink(101,202)"},
        {18, "frmManagerLink(101,202)"},
        {19, "frmAutoEvent(101)"},
        {20, "frmContent(101,202)"},
        {22, "frmSvcContract(101,202,4)"},
        {23, "frmMtgLog(101,202)"},
        {25, "frmWoItem(101,202)"},
        {28, "frmBuilding(101,0)"},
        {29, "frmBuilding(0,101,303)"},
        {30, "frmRentLog(101,202,4)"},
        {31, "frmAccount(101,Building Owner)"},
        {32, "frmAccount(101,Building Manager)"},
        {33, "frmAccount(101,Vendor)"},
        {34, "frmAccount(101,Bank)"},
        {35, "frmAccount(101,Insurance)"},
        {36, "frmAccount(101,Mortgagee)"},
        {40, "frmAccount(101,Utility)"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(describe(ChooseRecordEditor(code, 101, 202, 303, 4)), expected) << code;
}

TEST(EditorChoice, KindsWithoutAnEditorOpenNothing)
{
    for (int code : {-1, 0, 4, 11, 13, 14, 16, 17, 21, 24, 26, 27, 37, 38, 39, 41, 99})
        EXPECT_FALSE(ChooseRecordEditor(code, 5, 0, 0, 0).opensSomething()) << code;
}

TEST(EditorChoice, UnitCopyOpensANewUnitCopiedFromTheSelectedOne)
{
    EXPECT_EQ(describe(ChooseRecordEditor(29, 0, 0, 77, 0)), QStringLiteral("frmBuilding(0,0,77)"));
}

class TransactionChoice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.isOpen()) << db.error().toStdString(); }
    int transaction(int transClass, int flags)
    {
        return InsertRow("Transactions", "IdTransaction", {{"Class", transClass}, {"Flags", flags}});
    }
    TestDatabase db;
};

TEST_F(TransactionChoice, TheStoredClassAndFlagsPickTheScreen)
{
    const QString plain = QStringLiteral("frmTransaction(%1,-,-,-,-,-,-,-,-,-,-,-,-,-,-,55)");
    struct Case {
        int transClass, flags;
        QString screen;
    };
    const std::vector<Case> cases = {
        {1, 0, "frmRentPayment(%1,0)"},
        {2, 9, "frmRentPayment(%1,0)"},
        {3, 0, "frmRentPayment(%1,0)"},
        {3, 3, plain},
        {3, 4, plain},
        {5, 0, "frmMortgagePayment(%1,0)"},
        {0, 0, plain},
        {7, 0, plain},
    };
    for (const Case& c : cases) {
        const int id = transaction(c.transClass, c.flags);
        EXPECT_EQ(describe(ChooseRecordEditor(10, id, 0, 55, 0)), c.screen.arg(id))
            << c.transClass << "/" << c.flags;
    }
    // A new transaction, and one that does not exist, open the transaction screen.
    EXPECT_EQ(describe(ChooseRecordEditor(10, 0, 0, 55, 0)), plain.arg(0));
    EXPECT_EQ(describe(ChooseRecordEditor(10, 999999, 0, 55, 0)), plain.arg(999999));
    EXPECT_EQ(EditorScreenForCode(10), QStringLiteral("frmTransaction"));
}

TEST(ScreenRegistry, OpensRegisteredScreensOnly)
{
    ClearScreens();
    QVariantList seen;
    EXPECT_FALSE(OpenScreen("frmLease", {1}));
    RegisterScreen("frmLease", [&](const QVariantList& args) -> QObject* {
        seen = args;
        return nullptr;
    });
    EXPECT_TRUE(HasScreen("frmLease"));
    EXPECT_TRUE(OpenScreen("frmLease", {7, "x"}));
    EXPECT_EQ(seen, QVariantList({7, "x"}));
    RegisterScreen("frmLease", {});
    EXPECT_FALSE(HasScreen("frmLease"));
    ClearScreens();
}

} // namespace
