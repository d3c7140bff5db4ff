// The account screen as a landlord uses it: a vendor added through the dispatcher's preset type,
// its listed name worked out at the save, its one check, and the ZIP lookup.
#include "frmAccount.h"

#include "Database.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "Registry.h"
#include "TestDatabase.h"
#include "TestReferences.h"
#include "TestRows.h"
#include "WindowCloser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccountScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        m_db.reset();
    }
    frmAccount* open(int id = 0, const QString& type = QString())
    {
        auto* screen = new frmAccount;
        screen->Setup(id, type);
        return screen;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts;
};

TEST_F(AccountScreenTest, AVendorIsSavedUnderItsCompanyOrItsPersonsName)
{
    frmAccount* screen = open(0, "Vendor");
    EXPECT_EQ("Adding New Account", screen->windowTitle());
    auto* type = screen->findChild<QComboBox*>("cboAccountType");
    EXPECT_EQ("Vendor", type->currentText());
    box(screen, "txtCompany")->setText("Brightwater Plumbing");
    box(screen, "txtLastName")->setText("Okafor");
    box(screen, "txt_3")->setText("Chidi");
    NoticeRecorder heard;
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_EQ((QList<Notice>{{1, 1, 0}}), heard.notices);
    EXPECT_EQ("Account: Brightwater Plumbing", screen->windowTitle());
    const int id = screen->RecordId();
    EXPECT_EQ("Vendor", db_GetResult("SELECT AccountType FROM Account WHERE IdAccount = ?", {id}).toString());

    screen->findChild<QCheckBox*>("chk")->setChecked(true);
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_EQ("Okafor, Chidi ", db_GetResult("SELECT ShowAs FROM Account WHERE IdAccount = ?", {id}).toString());

    frmAccount* stored = open(id, "Utility");
    EXPECT_EQ("Vendor", stored->findChild<QComboBox*>("cboAccountType")->currentText()) << "the stored type wins";
}

TEST_F(AccountScreenTest, NeitherCompanyNorLastNameIsRefused)
{
    frmAccount* screen = open();
    box(screen, "txtCompany")->setText("  ");
    box(screen, "txt_3")->setText("Chidi");
    const int before = db_RecordCount("Account");
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.texts()[0].contains("A company or last name must be entered."));
    EXPECT_EQ(before, db_RecordCount("Account"));
}

TEST_F(AccountScreenTest, ATypedTypeIsAnEditAndTheZipFillsOnlyEmptyBoxes)
{
    MakeTestReferencesDb();
    frmAccount* screen = open();
    screen->findChild<QComboBox*>("cboAccountType")->setEditText("Landscaper");
    EXPECT_TRUE(screen->IsDirty());
    box(screen, "txtCity")->setText("Brighton");
    box(screen, "txtState")->clear();
    box(screen, "txtZip")->setFocus();
    box(screen, "txtZip")->setText("02134");
    box(screen, "txtCompany")->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box(screen, "txtZip"), &out);
    HasReferencesDb = false;
    EXPECT_EQ("Brighton", box(screen, "txtCity")->text());
    EXPECT_EQ("MA", box(screen, "txtState")->text());
}

} // namespace
