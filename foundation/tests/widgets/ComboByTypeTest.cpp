#include "ComboByType.h"
#include "ComboTexts.h"
#include "Configuration.h"
#include "RecordTypes.h"
#include "WidgetDbFixture.h"

#include <QComboBox>

namespace {
const QStringList& comboSchema()
{
    static const QStringList schema = {
        "CREATE TABLE Account (IdAccount INTEGER, ShowAs VARCHAR(50) COLLATE NOCASE, "
        "AccountType VARCHAR(50) COLLATE NOCASE)",
        "INSERT INTO Account VALUES (1, 'Zed Bank', 'Bank'), (2, 'ada owner', 'Building Owner'), "
        "(3, 'Bo Owner', 'Building Owner'), (123, 'Cy Vendor', 'Vendor')",
        "CREATE TABLE TransCategory (Category VARCHAR(50) COLLATE NOCASE, IEN INTEGER)",
        "INSERT INTO TransCategory VALUES ('Rent Payment', 0), ('Repairs', 1)",
    };
    return schema;
}

class ComboByTypeTest : public WidgetDbTest {
protected:
    void SetUp() override
    {
        openWith(comboSchema());
        ConfigurationRecord.ShowAllAccounts = false;
    }
    QComboBox combo;
};
} // namespace

TEST_F(ComboByTypeTest, ListsSortedWithTheNoneEntryAndSelectsTheId)
{
    FillComboByType(dbType::Account, &combo, 123, true, false);
    EXPECT_EQ(comboTexts(combo),
              (QStringList{"[ No Account Selected ]", "ada owner", "Bo Owner", "Cy Vendor", "Zed Bank"}));
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Cy Vendor"));
    EXPECT_EQ(combo.currentData().toInt(), 123);
}

TEST_F(ComboByTypeTest, RefillKeepsTheSelectionOrFallsBackToTheFirstEntry)
{
    FillComboByType(dbType::Account, &combo, 123, false, false);
    FillComboByType(dbType::Account, &combo, 0, false, false);
    EXPECT_EQ(combo.currentData().toInt(), 123);

    ASSERT_TRUE(db_Execute("DELETE FROM Account WHERE IdAccount = 123"));
    FillComboByType(dbType::Account, &combo, 0, false, false);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ada owner"));
}

TEST_F(ComboByTypeTest, OwnerListFollowsShowAllAccounts)
{
    FillComboByType(dbType::Owner, &combo, 0, true, false);
    EXPECT_EQ(comboTexts(combo), (QStringList{"[ No Account Selected ]", "ada owner", "Bo Owner"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    ConfigurationRecord.ShowAllAccounts = true;
    FillComboByType(dbType::Owner, &combo, 0, false, false);
    EXPECT_EQ(combo.count(), 4);
    ConfigurationRecord.ShowAllAccounts = false;
}

TEST_F(ComboByTypeTest, CategoriesNeverGetTheNoneEntryAndCarryTheirClass)
{
    FillComboByType(dbType::TransCategory, &combo, 0, true, false);
    EXPECT_EQ(comboTexts(combo), (QStringList{"Rent Payment", "Repairs"}));
    EXPECT_EQ(combo.itemData(1).toInt(), 1);
}

TEST_F(ComboByTypeTest, KeepTextPutsTheTypedTextBack)
{
    combo.setEditable(true);
    FillComboByType(dbType::Account, &combo, 0, false, false);
    combo.setEditText("Somebody new");
    FillComboByType(dbType::Account, &combo, 0, false, true);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Somebody new"));
    EXPECT_EQ(combo.count(), 4);
}

TEST_F(ComboByTypeTest, TypeWithoutAListOnlyClears)
{
    FillComboByType(dbType::Account, &combo, 0, true, false);
    FillComboByType(dbType::Transaction, &combo, 0, true, false);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}
