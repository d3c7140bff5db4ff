// The configuration window on a new database: what it shows, what Apply writes and who hears.
#include "ScreenTestSupport.h"
#include "ScopedHook.h"

#include "ComboRoutines.h"
#include "Configuration.h"
#include "Connection.h"
#include "References.h"
#include "TestReferences.h"
#include "frmConfig.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
class ConfigScreenTest : public ScreenTest {
protected:
    frmConfig* open()
    {
        auto* w = new frmConfig;
        w->Setup();
        return w;
    }
    static QLineEdit* box(frmConfig* w, const char* name) { return child<QLineEdit>(w, name); }
    static QComboBox* list(frmConfig* w, const char* name) { return child<QComboBox>(w, name); }
    static QPushButton* apply(frmConfig* w) { return w->cmdAction(2); }
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static QString stored(const char* field)
    {
        return value(QStringLiteral("SELECT %1 FROM Configuration").arg(QLatin1String(field))).toString();
    }
};

TEST_F(ConfigScreenTest, ShowsTheStoredRow)
{
    frmConfig* w = open();
    EXPECT_EQ(w->windowTitle(), "Moravex Configuration");
    EXPECT_EQ(box(w, "txt_0")->text(), "Your Company Name");
    EXPECT_EQ(box(w, "txtCity")->text(), "Beverly Hills");
    EXPECT_EQ(box(w, "txtZip")->text(), "90210");
    EXPECT_EQ(box(w, "txtEmail")->text(), DefaultConfigurationEmail);
    EXPECT_EQ(box(w, "txtTerm")->text(), "12");
    EXPECT_EQ(list(w, "cboTermType")->currentText(), "Month(s)");
    EXPECT_EQ(list(w, "cboExpireOption")->currentText(), "MTM");
    // Amounts in the money format, analysis defaults as plain numbers.
    EXPECT_EQ(box(w, "txt_11")->text(), "50.00");
    EXPECT_EQ(box(w, "txtNoticeDays")->text(), "30");
    EXPECT_EQ(box(w, "txtDefault_0")->text(), "10");
    EXPECT_EQ(box(w, "txt_7")->text(), "Landscape");
    EXPECT_EQ(list(w, "cboAccount_0")->currentText(), "[ No Account Selected ]");
    EXPECT_EQ(box(w, "txtDbVersion")->text(), "9");
    EXPECT_EQ(box(w, "txtUserName")->text(), UserName);
    // The program's facts look read-only and the Tab key passes them by.
    for (const char* name : {"txtDbVersion", "txtUserName", "txtSecAccess"}) {
        QLineEdit* shown = box(w, name);
        EXPECT_TRUE(shown->isReadOnly()) << name;
        EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_EQ(shown->palette().color(QPalette::Base), shown->palette().color(QPalette::Window)) << name;
    }
    EXPECT_FALSE(apply(w)->isEnabled());
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(ConfigScreenTest, ApplyWritesTheRowAndTheProgramHearsTheNewValuesFirst)
{
    const int account =
        InsertRow("Account", "IdAccount", {{"ShowAs", "First Bank"}, {"AccountType", "Bank"}});
    frmConfig* w = open();
    retype(box(w, "txt_0"), "Oak Rentals");
    retype(box(w, "txt_11"), "75.5");
    retype(box(w, "txtNoticeDays"), "45");
    SelectByItemData(list(w, "cboAccount_0"), account, false);
    EXPECT_TRUE(apply(w)->isEnabled());

    NoticeRecorder log;
    QString nameWhenHeard;
    log.onNotice = [&](const Notice& notice) {
        if (notice.dbType == 24)
            nameWhenHeard = ConfigurationRecord.CompanyName;
    };
    QTest::mouseClick(apply(w), Qt::LeftButton);

    EXPECT_EQ(stored("CompanyName"), "Oak Rentals");
    EXPECT_EQ(value("SELECT Discount FROM Configuration").toCurrency(), Currency::fromRaw(755000));
    EXPECT_EQ(stored("NoticeDays"), "45");
    EXPECT_EQ(value("SELECT DefaultRentAccount FROM Configuration").toInt(), account);
    EXPECT_EQ(stored("City"), "Beverly Hills"); // untouched fields keep their values
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_EQ(log.notices, (QList<Notice>{{24, 1, 0}}));
    EXPECT_EQ(nameWhenHeard, "Oak Rentals");
    EXPECT_EQ(ConfigurationRecord.NoticeDays, 45);
    // The stored values are shown again and nothing is left to apply.
    EXPECT_EQ(box(w, "txt_11")->text(), "75.50");
    EXPECT_FALSE(apply(w)->isEnabled());
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(ConfigScreenTest, AnEmptyTableShowsTheListDefaultsAndApplyAddsTheRow)
{
    exec("DELETE FROM Configuration");
    frmConfig* w = open();
    EXPECT_EQ(box(w, "txt_0")->text(), "");
    EXPECT_EQ(list(w, "cboTermType")->currentText(), "Month(s)");
    EXPECT_EQ(list(w, "cboExpireOption")->currentText(), "MTM");
    for (const char* name : {"cboAccount_0", "cboAccount_1", "cboAccount_2", "cboAccount_3"})
        EXPECT_EQ(list(w, name)->currentText(), "[ No Account Selected ]") << name;

    NoticeRecorder log;
    QTest::keyClicks(box(w, "txt_0"), "New Co");
    QTest::keyClicks(box(w, "txtTerm"), "6");
    QTest::mouseClick(apply(w), Qt::LeftButton);

    ASSERT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_EQ(stored("CompanyName"), "New Co");
    EXPECT_EQ(stored("TermType"), "Month(s)");
    EXPECT_EQ(stored("ExpireOption"), "MTM");
    EXPECT_EQ(stored("Term"), "6");
    EXPECT_EQ(value("SELECT DefaultRentAccount FROM Configuration").toInt(), 0);
    EXPECT_EQ(log.notices, (QList<Notice>{{24, 1, 0}}));
    EXPECT_EQ(ConfigurationRecord.CompanyName, "New Co");
    // A second Apply changes that row and adds none.
    retype(box(w, "txt_0"), "Newer Co");
    QTest::mouseClick(apply(w), Qt::LeftButton);
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_EQ(stored("CompanyName"), "Newer Co");
}

TEST_F(ConfigScreenTest, OpenTermTypesHaveNoLengthAndNoExpiry)
{
    frmConfig* w = open();
    QComboBox* type = list(w, "cboTermType");
    const struct {
        const char* type;
        bool enabled;
    } cases[] = {{"MTM", false}, {"Year(s)", true}, {"WTW", false}, {"Week(s)", true}};
    for (const auto& c : cases) {
        SelectByText(type, c.type, false, false);
        EXPECT_EQ(box(w, "txtTerm")->isEnabled(), c.enabled) << c.type;
        EXPECT_EQ(child<QLabel>(w, "lblExpireOption")->isEnabled(), c.enabled) << c.type;
        EXPECT_EQ(list(w, "cboExpireOption")->isEnabled(), c.enabled) << c.type;
    }
    EXPECT_TRUE(apply(w)->isEnabled());
    // A stored open term shows its boxes disabled from the start.
    w->close();
    exec("UPDATE Configuration SET TermType = 'MTM'");
    frmConfig* again = open();
    EXPECT_FALSE(box(again, "txtTerm")->isEnabled());
    EXPECT_FALSE(again->IsDirty());
}

TEST_F(ConfigScreenTest, AccountCombosKeepTheirAccountsWhenAnotherScreenSavesOne)
{
    const int bank = InsertRow("Account", "IdAccount", {{"ShowAs", "Bank"}, {"AccountType", "Bank"}});
    const int lender =
        InsertRow("Account", "IdAccount", {{"ShowAs", "Lender"}, {"AccountType", "Mortgagee"}});
    exec("UPDATE Configuration SET DefaultRentAccount = ?, DefaultMortgagee = ?", {bank, lender});
    frmConfig* w = open();
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_0")), bank);
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_2")), lender);

    InsertRow("Account", "IdAccount", {{"ShowAs", "Aardvark Supply"}, {"AccountType", "Vendor"}});
    BroadcastNotifyUpdate(1, 1, 0);
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_0")), bank);
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_2")), lender);
    EXPECT_EQ(list(w, "cboAccount_0")->count(), 4);

    exec("DELETE FROM Account WHERE IdAccount = ?", {lender});
    BroadcastNotifyUpdate(1, 2, 0);
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_2")), 0);
    EXPECT_EQ(list(w, "cboAccount_2")->currentText(), "[ No Account Selected ]");
    EXPECT_EQ(GetSelectedItemData(list(w, "cboAccount_0")), bank);
    EXPECT_FALSE(w->IsDirty()); // refills are not edits
}

TEST_F(ConfigScreenTest, AFailedSaveLeavesTheRowAndKeepsTheEdits)
{
    frmConfig* w = open();
    retype(box(w, "txt_0"), "Never Stored");
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Configuration BEGIN SELECT RAISE(ABORT, 'locked'); END");
    NoticeRecorder log;
    QTest::mouseClick(apply(w), Qt::LeftButton);

    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].kind, PromptKind::Critical);
    EXPECT_TRUE(prompts.requests[0].text.contains("could not be saved"))
        << prompts.requests[0].text.toStdString();
    EXPECT_EQ(stored("CompanyName"), "Your Company Name");
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_TRUE(w->IsDirty());
    EXPECT_TRUE(apply(w)->isEnabled());
    EXPECT_EQ(box(w, "txt_0")->text(), "Never Stored");
}

TEST_F(ConfigScreenTest, NoQuestionOfASaveWaitsInsideItsTransaction)
{
    // A message box runs an event loop: inside the save's transaction it would hold the write
    // lock against the other programs, and whatever a timer wrote meanwhile would be rolled back.
    frmConfig* w = open();
    std::vector<int> depths;
    prompts.onPrompt = [&](const PromptRequest&) { depths.push_back(DbConnection().transactionDepth()); };
    box(w, "txtDefault_0")->setText("many");
    QTest::mouseClick(apply(w), Qt::LeftButton);
    box(w, "txtDefault_0")->setText("20");
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Configuration BEGIN SELECT RAISE(ABORT, 'locked'); END");
    QTest::mouseClick(apply(w), Qt::LeftButton);
    ASSERT_EQ(prompts.requests.size(), 2) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(depths, std::vector<int>({0, 0}));
    EXPECT_TRUE(w->IsDirty());
}

TEST_F(ConfigScreenTest, CloseSavesAndCancelAsksAboutUnsavedChanges)
{
    frmConfig* w = open();
    QPointer<frmConfig> guard(w);
    retype(box(w, "txt_0"), "Changed");
    prompts.answers = {PromptAnswer::No};
    QTest::mouseClick(w->cmdAction(1), Qt::LeftButton); // CANCEL
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].text, "Close without saving changes?");
    EXPECT_EQ(prompts.requests[0].title, "Whoa!");
    EXPECT_TRUE(w->isVisible());

    QTest::mouseClick(w->cmdAction(3), Qt::LeftButton); // CLOSE saves without asking
    EXPECT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(stored("CompanyName"), "Changed");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ConfigScreenTest, TheVehicleTypedIsRememberedForTheNextTime)
{
    frmConfig* w = open();
    QComboBox* car = list(w, "cboDefaultCar");
    car->setEditText("Blue Van");
    QTest::mouseClick(w->cmdAction(3), Qt::LeftButton);
    EXPECT_EQ(stored("DefaultCar"), "Blue Van");
    frmConfig* again = open();
    EXPECT_EQ(list(again, "cboDefaultCar")->findText("Blue Van"), 0);
    EXPECT_EQ(list(again, "cboDefaultCar")->currentText(), "Blue Van");
}

TEST_F(ConfigScreenTest, MailAndWebButtonsOpenOnlyWhatTheBoxHolds)
{
    QList<QUrl> opened;
    ScopedHook hook(SetUrlOpener, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    frmConfig* w = open();
    QAction* mail = w->findChild<QAction*>("cmdEmail");
    QAction* web = w->findChild<QAction*>("cmdWeb");
    ASSERT_TRUE(mail && web);
    box(w, "txtEmail")->clear();
    box(w, "txtWeb")->clear();
    mail->trigger();
    web->trigger();
    EXPECT_TRUE(opened.isEmpty());
    box(w, "txtEmail")->setText("rent@oak.example");
    box(w, "txtWeb")->setText("www.oak.example");
    mail->trigger();
    web->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), "rent@oak.example");
    EXPECT_EQ(opened[1].host(), "www.oak.example");
}

TEST_F(ConfigScreenTest, LeavingTheZipBoxFillsOnlyEmptyCityAndState)
{
    MakeTestReferencesDb();
    frmConfig* w = open();
    w->show();
    box(w, "txtCity")->setText("Brighton");
    box(w, "txtState")->clear();
    box(w, "txtZip")->setText("02134");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box(w, "txtZip"), &out);
    HasReferencesDb = false;
    EXPECT_EQ(box(w, "txtCity")->text(), "Brighton");
    EXPECT_EQ(box(w, "txtState")->text(), "MA");
}
} // namespace
