// The tenant screen as a landlord uses it: a tenant added, changed and reopened, its one check,
// the screening numbers kept out of sight, and every edit asking before it is lost.
#include "frmTenant.h"

#include "Database.h"
#include "DatePicker.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "ProgramParts.h"
#include "PromptScript.h"
#include "Registry.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TenantScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        // The tenant screen's hosted panels are those of the parts this program connected.
        DisconnectProgramParts();
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        DisconnectProgramParts();
        m_db.reset();
    }
    frmTenant* open(int id = 0)
    {
        auto* screen = new frmTenant;
        screen->Setup(id);
        return screen;
    }
    template <class T> static T* child(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts;
};

TEST_F(TenantScreenTest, ANewTenantIsAddedChangedAndReopened)
{
    frmTenant* screen = open();
    EXPECT_EQ("Adding New Tenant", screen->windowTitle());
    EXPECT_EQ("", screen->property("Tag").toString());
    auto* status = child<QComboBox>(screen, "cboStatus");
    EXPECT_EQ("Pending", status->currentText());
    EXPECT_EQ(5, status->count());
    EXPECT_FALSE(screen->cmdAction(2)->isEnabled()) << "filling the screen is no edit";

    QTest::keyClicks(box(screen, "txtLastName"), "Quill");
    QTest::keyClicks(box(screen, "txtField_0"), "Amara");
    QTest::keyClicks(box(screen, "txtField_6"), "3x5");
    EXPECT_EQ("35", box(screen, "txtField_6")->text()) << "Kids is a number box of two digits";
    status->setCurrentIndex(1);
    EXPECT_TRUE(screen->cmdAction(2)->isEnabled());

    NoticeRecorder heard;
    click(screen, "cmdAction_2");
    EXPECT_EQ((QList<Notice>{{5, 1, 0}}), heard.notices);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ("Tenant: Quill", screen->windowTitle()) << "the last name alone";
    EXPECT_EQ(QString::number(id), screen->property("Tag").toString());
    EXPECT_FALSE(screen->cmdAction(2)->isEnabled());

    box(screen, "txtField_2")->setText("555-0101");
    click(screen, "cmdAction_3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmTenant* again = open(id);
    EXPECT_EQ("Amara", box(again, "txtField_0")->text());
    EXPECT_EQ("555-0101", box(again, "txtField_2")->text());
    EXPECT_EQ("Approved", child<QComboBox>(again, "cboStatus")->currentText());
    EXPECT_EQ("35", box(again, "txtField_6")->text());
}

TEST_F(TenantScreenTest, ALastNameOfBlanksIsRefusedAndNothingIsWritten)
{
    frmTenant* screen = open();
    box(screen, "txtLastName")->setText("   ");
    box(screen, "txtField_0")->setText("Amara");
    click(screen, "cmdAction_2");
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Whoa!", m_prompts.requests[0].title);
    EXPECT_TRUE(m_prompts.requests[0].text.contains("A last name must be entered.")) << m_prompts.texts()[0].toStdString();
    EXPECT_EQ(0, db_RecordCount("Tenant"));
    EXPECT_TRUE(screen->IsDirty()) << "the edits stay";
}

TEST_F(TenantScreenTest, ScreeningNumbersAreMaskedUntilShown)
{
    const int id = insertRow("Tenant", "IdTenant",
                             {{"LastName", "Quill"}, {"SSN", "123-45-6789"}, {"CCNum", "4111111111111111"}});
    frmTenant* screen = open(id);
    for (const char* name : {"txtField_7", "txtField_12", "txtField_16", "txtField_52", "txtField_53", "txtField_4"})
        EXPECT_EQ(QLineEdit::Password, box(screen, name)->echoMode()) << name;
    EXPECT_EQ(QLineEdit::Normal, box(screen, "txtField_8")->echoMode()) << "a licence number is not a secret";
    EXPECT_EQ("123-45-6789", box(screen, "txtField_7")->text());
    ASSERT_NE(nullptr, screen->findChild<QAction*>("txtField_7Reveal"));
    screen->findChild<QAction*>("txtField_7Reveal")->trigger();
    EXPECT_EQ(QLineEdit::Normal, box(screen, "txtField_7")->echoMode());
    EXPECT_FALSE(screen->IsDirty()) << "looking is no edit";
}

TEST_F(TenantScreenTest, EveryEditAsksBeforeItIsLost)
{
    ConfirmCancel = true;
    const int id = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
    struct Edit {
        const char* what;
        std::function<void(frmTenant*)> make;
    };
    const Edit edits[] = {
        {"date of birth", [](frmTenant* s) { child<DatePicker>(s, "dp")->SetCurrentDate(QDate(1990, 5, 1)); }},
        {"marital status", [](frmTenant* s) { child<QComboBox>(s, "cbo")->setEditText("Married"); }},
        {"eviction flag", [](frmTenant* s) { child<QCheckBox>(s, "chk_2")->setChecked(true); }},
        {"screening number", [](frmTenant* s) { box(s, "txtField_7")->setText("999"); }},
    };
    for (const Edit& edit : edits) {
        QPointer<frmTenant> screen = open(id);
        edit.make(screen);
        EXPECT_TRUE(screen->cmdAction(2)->isEnabled()) << edit.what;
        m_prompts.clear();
        m_prompts.answers = {PromptAnswer::No};
        screen->close();
        EXPECT_EQ(QStringList{"Close without saving changes?"}, m_prompts.texts()) << edit.what;
        ASSERT_FALSE(screen.isNull()) << edit.what;
        m_prompts.answers = {PromptAnswer::Yes};
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The panels whose screens are not in this program stay empty and disabled.
    frmTenant* screen = open(id);
    auto* tabs = child<QTabWidget>(screen, "tab1");
    ASSERT_EQ(5, tabs->count());
    EXPECT_EQ("Files and Pictures", tabs->tabText(4));
    EXPECT_FALSE(tabs->isTabEnabled(4));
}

} // namespace
