// The owner and manager link editors as a user drives them from a building: the ownership
// notice, the primary owner, duplicates, and a manager link's defaults.
#include "PropertyTestBed.h"

#include "ValidationMessage.h"

#include <QCheckBox>

namespace {
class LinkEditors : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        building = insertRow("Building", "IdBuilding", {{"Address", "12 Harbour Lane"}});
        insertRow("Building", "IdBuilding", {{"Address", "3 Mill Road"}});
    }
    int account(const QString& name, const QString& type)
    {
        return insertRow("Account", "IdAccount", {{"ShowAs", name}, {"AccountType", type}});
    }
    // Opens a new owner link for the building, fills it in and applies it; the questions asked
    // during the save.
    QStringList addOwner(const QString& owner, const QString& percent, bool primary = false)
    {
        prompts.clear();
        OpenRecordEditor(15, 0, building);
        QWidget* screen = window<QWidget>("frmOwnerLink");
        EXPECT_TRUE(screen);
        if (!screen)
            return {};
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("Adding New Owner"));
        EXPECT_EQ(control<QComboBox>(screen, "cboBuilding")->currentText(), QStringLiteral("12 Harbour Lane"));
        pick(screen, "cboOwner", owner);
        type(screen, "txtPctOwned", percent);
        if (primary)
            control<QCheckBox>(screen, "chkIsPrimary")->click();
        click(screen, "cmdAction_2");
        const QStringList asked = promptTexts();
        delete screen; // a refused link is dropped unsaved
        return asked;
    }
    bool isPrimary(const QString& owner) const
    {
        return value("SELECT OwnerLink.IsPrimary FROM OwnerLink, Account WHERE OwnerLink.IdAccount = "
                     "Account.IdAccount AND Account.ShowAs = ?",
                     {owner})
            .toBool();
    }

    int building = 0;
};

const QString kNoPrimary = QStringLiteral(
    "There are no other owners for this building specified as primary, so this\r\none will automatically be set "
    "as primary. If you add another owner and set\r\nit as primary this will be overridden.");

TEST_F(LinkEditors, SharesOfAThirdEachAddUpWithoutANotice)
{
    for (const char* name : {"Ada", "Ben", "Cy"})
        account(name, "Building Owner");
    EXPECT_EQ(addOwner("Ada", "33.3"),
              QStringList({"Note: the total ownership for this building is currently 33.3%", kNoPrimary}));
    EXPECT_EQ(addOwner("Ben", "33.3"),
              QStringList({"Note: the total ownership for this building is currently 66.6%"}));
    EXPECT_EQ(addOwner("Cy", "33.4"), QStringList());
    EXPECT_TRUE(isPrimary("Ada"));
    EXPECT_FALSE(isPrimary("Ben"));
}

TEST_F(LinkEditors, SharesThatFallShortGiveTheNoticeWithTheTotal)
{
    account("Ada", "Building Owner");
    account("Ben", "Building Owner");
    addOwner("Ada", "50");
    const QStringList asked = addOwner("Ben", "40");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Note: the total ownership for this building is currently 90%"));
    EXPECT_EQ(prompts[0].title, QStringLiteral("Notice"));
}

TEST_F(LinkEditors, ALinkSavedAsPrimaryBecomesTheOnlyPrimaryOwner)
{
    account("Ada", "Building Owner");
    account("Ben", "Building Owner");
    EXPECT_TRUE(addOwner("Ada", "100").contains(kNoPrimary));
    EXPECT_TRUE(isPrimary("Ada"));
    EXPECT_FALSE(addOwner("Ben", "40", true).contains(kNoPrimary));
    EXPECT_TRUE(isPrimary("Ben"));
    EXPECT_FALSE(isPrimary("Ada"));
}

TEST_F(LinkEditors, ADuplicateOwnerAndAShareOutOfRangeAreRefused)
{
    account("Ada", "Building Owner");
    addOwner("Ada", "60");
    const QStringList asked = addOwner("Ada", "100.5");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], ValidationText({"Percentage owned must be between 1 and 100 percent.",
                                        "A duplicate record for this building and owner already exist."}));
    EXPECT_EQ(db_RecordCount("OwnerLink"), 1);
    // The stored link itself is no duplicate.
    const int id = value("SELECT IdOwnerLink FROM OwnerLink", {}).toInt();
    OpenRecordEditor(15, id);
    QWidget* screen = window<QWidget>("frmOwnerLink");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Owner: Ada"));
    type(screen, "txtPctOwned", "100");
    prompts.clear();
    click(screen, "cmdAction_2");
    EXPECT_EQ(promptTexts(), QStringList());
    EXPECT_DOUBLE_EQ(value("SELECT Percent FROM OwnerLink WHERE IdOwnerLink = ?", {id}).toDouble(), 100.0);
}

TEST_F(LinkEditors, AManagerLinkStartsOnItsBuildingAndRefusesADuplicate)
{
    account("Acme Lettings", "Building Manager");
    account("Zed Estates", "Building Manager");
    OpenRecordEditor(18, 0, building);
    QWidget* screen = window<QWidget>("frmManagerLink");
    ASSERT_TRUE(screen);
    EXPECT_EQ(control<QComboBox>(screen, "cboBuilding")->currentText(), QStringLiteral("12 Harbour Lane"));
    EXPECT_EQ(control<QComboBox>(screen, "cboManager")->currentText(), QStringLiteral("Acme Lettings"));
    EXPECT_EQ(control<QComboBox>(screen, "cboFeeType")->currentText(), QStringLiteral("Fixed"));
    EXPECT_EQ(control<QComboBox>(screen, "cboTermType")->currentText(), QStringLiteral("Month(s)"));
    grab(screen, "managerlink");
    // Empty fees, term and date are allowed.
    listen();
    click(screen, "cmdAction_3");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(notices->notices, QList<Notice>({{18, 1, 0}}));
    EXPECT_EQ(db_RecordCount("ManagerLink"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    OpenRecordEditor(18, 0, building);
    screen = window<QWidget>("frmManagerLink");
    ASSERT_TRUE(screen);
    type(screen, "txt_3", "150");
    click(screen, "cmdAction_2");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.contains("A duplicate record for this building and manager already exist."));
    EXPECT_EQ(db_RecordCount("ManagerLink"), 1);
}

TEST_F(LinkEditors, WithoutManagersOnlyTheMissingManagerIsListed)
{
    OpenRecordEditor(18, 0, building);
    QWidget* screen = window<QWidget>("frmManagerLink");
    ASSERT_TRUE(screen);
    click(screen, "cmdAction_3");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, ValidationText({"A Manager must be selected."}));
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(LinkEditors, TheOwnerLinkShowsItsControls)
{
    account("Ada", "Building Owner");
    OpenRecordEditor(15, 0, building);
    QWidget* screen = window<QWidget>("frmOwnerLink");
    ASSERT_TRUE(screen);
    grab(screen, "ownerlink");
    for (const char* name : {"cboBuilding", "cboOwner", "txtPctOwned", "chkIsPrimary"})
        EXPECT_TRUE(control(screen, name)->isVisible()) << name;
}
} // namespace
