// The preferences window: what it shows, what Close stores (with each value's kind) and what
// Cancel leaves alone.
#include "ScreenTestSupport.h"

#include "ComboRoutines.h"
#include "frmPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kPrefs = RegKey::Preferences;

class PreferencesScreenTest : public ScreenTest {
protected:
    static frmPreferences* open()
    {
        auto* w = new frmPreferences;
        w->show();
        return w;
    }
    static QCheckBox* check(frmPreferences* w, const char* name) { return child<QCheckBox>(w, name); }
    static QLineEdit* days(frmPreferences* w, const char* name) { return child<QLineEdit>(w, name); }
    // A check box takes clicks on its box and caption only, so click on the box.
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void clickClose(frmPreferences* w) { QTest::mouseClick(w->cmdAction(2), Qt::LeftButton); }
    static void clickCancel(frmPreferences* w) { QTest::mouseClick(w->cmdAction(1), Qt::LeftButton); }
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(PreferencesScreenTest, ShowsTheValuesInForceUntouched)
{
    LateRent = false;
    ConfirmMoves = false;
    AutoSize = 0;
    HOAPmtDays = 21;
    frmPreferences* w = open();
    EXPECT_EQ(w->windowTitle(), "Preferences");
    EXPECT_FALSE(check(w, "chkLateRent")->isChecked());
    EXPECT_FALSE(check(w, "chkConfirmMoves")->isChecked());
    EXPECT_TRUE(check(w, "chkShowSplash")->isChecked());
    EXPECT_FALSE(check(w, "chkEnableExpert")->isChecked());
    EXPECT_TRUE(check(w, "chkColWrap")->isChecked());
    QComboBox* autosize = child<QComboBox>(w, "cboAutosize");
    ASSERT_EQ(autosize->count(), 3);
    EXPECT_EQ(autosize->itemText(1), "Fit Grid");
    EXPECT_EQ(autosize->itemData(2).toInt(), 2);
    EXPECT_EQ(autosize->currentText(), "Manual");
    EXPECT_EQ(days(w, "txtHOAPmtDays")->text(), "21");
    EXPECT_EQ(days(w, "txtLeaseExpiringDays")->text(), "45");
    EXPECT_EQ(days(w, "txtKeepDays")->text(), "7");
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(PreferencesScreenTest, CloseUntouchedStoresEveryValueWithItsKind)
{
    frmPreferences* w = open();
    clickClose(w);
    const char* booleans[] = {"EnableExpert",    "ShowSplash", "ConfirmDelete", "ConfirmCancel",
                              "ConfirmMoves",    "LateRent",   "LateMortgage",  "LeaseExpiring",
                              "MtgEscrow",       "InsRenew",   "HOAPmt",        "WOStatus",
                              "Reports\\ColWrap"};
    for (const char* name : booleans) {
        const QString expected = QLatin1String(name) == QLatin1String("EnableExpert") ? "False" : "True";
        EXPECT_EQ(RegGetString(kPrefs, name, "missing"), expected) << name;
        EXPECT_EQ(RegGetDword(kPrefs, name, -1), -1) << name << " is a text, not a number";
    }
    const struct {
        const char* name;
        int value;
    } numbers[] = {{"AutoSize", 1},      {"LeaseExpiringDays", 45}, {"MtgEscrowDays", 30},
                   {"InsRenewDays", 30}, {"HOAPmtDays", 15},        {"KeepDays", 7}};
    for (const auto& n : numbers) {
        EXPECT_EQ(RegGetDword(kPrefs, n.name, -1), n.value) << n.name;
        EXPECT_EQ(RegGetString(kPrefs, n.name, "text?"), "text?") << n.name << " is a number, not a text";
    }
}

TEST_F(PreferencesScreenTest, ChangesRoundTripThroughTheSettingsStore)
{
    frmPreferences* w = open();
    tick(check(w, "chkConfirmMoves"));
    tick(check(w, "chkWOStatus"));
    tick(check(w, "chkColWrap"));
    SelectByItemData(child<QComboBox>(w, "cboAutosize"), 2, false);
    retype(days(w, "txtMtgEscrowDays"), "60");
    retype(days(w, "txtKeepDays"), "12");
    EXPECT_TRUE(w->IsDirty());
    clickClose(w);

    // In force at once in this program.
    EXPECT_FALSE(ConfirmMoves);
    EXPECT_FALSE(WOStatus);
    EXPECT_FALSE(ColWrap);
    EXPECT_EQ(AutoSize, 2);
    EXPECT_EQ(MtgEscrowDays, 60);
    EXPECT_EQ(KeepDays, 12);
    // And read back as the next start reads them.
    ResetPreferences();
    LoadPreferences();
    EXPECT_FALSE(ConfirmMoves);
    EXPECT_FALSE(WOStatus);
    EXPECT_FALSE(ColWrap);
    EXPECT_TRUE(ConfirmDelete);
    EXPECT_EQ(AutoSize, 2);
    EXPECT_EQ(MtgEscrowDays, 60);
    EXPECT_EQ(KeepDays, 12);
    EXPECT_EQ(RegGetString(kPrefs, "Reports\\ColWrap", ""), "False");
}

TEST_F(PreferencesScreenTest, AnEmptyDayBoxStoresZeroAndLettersCannotBeTyped)
{
    frmPreferences* w = open();
    QLineEdit* keep = days(w, "txtKeepDays");
    retype(keep, "");
    QLineEdit* insurance = days(w, "txtInsRenewDays");
    retype(insurance, "4x5");
    EXPECT_EQ(insurance->text(), "45");
    clickClose(w);
    EXPECT_EQ(KeepDays, 0);
    EXPECT_EQ(InsRenewDays, 45);
    EXPECT_EQ(RegGetDword(kPrefs, "KeepDays", -1), 0);
}

// What a day box takes as typed: only digits go in, and Close stores the number the box shows.
TEST_F(PreferencesScreenTest, ADayBoxTakesDigitsOnlyAndStoresTheNumberItShows)
{
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"1,234", "1234", 1234}, {"12 000", "12000", 12000}, {"-5", "5", 5},
                 {"3.5", "35", 35},       {"007", "007", 7},          {"32767", "32767", 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.clear();
        frmPreferences* w = open();
        QLineEdit* box = days(w, "txtLeaseExpiringDays");
        retype(box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
        clickClose(w);
        EXPECT_TRUE(prompts.requests.isEmpty()) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(LeaseExpiringDays, c.stored);
        EXPECT_EQ(RegGetDword(kPrefs, "LeaseExpiringDays", -1), c.stored);
        CloseTopLevelWindows();
        RegDeleteKey(kPrefs);
    }
}

TEST_F(PreferencesScreenTest, ADayBoxOutOfRangeIsNamedAndNothingIsStored)
{
    const struct {
        const char* box;
        const char* caption;
        const char* setting;
        int* value;
    } boxes[] = {{"txtLeaseExpiringDays", "Lease Expiration", "LeaseExpiringDays", &LeaseExpiringDays},
                 {"txtMtgEscrowDays", "Mortgage Escrow Review Due", "MtgEscrowDays", &MtgEscrowDays},
                 {"txtInsRenewDays", "Insurance Renewal Due", "InsRenewDays", &InsRenewDays},
                 {"txtHOAPmtDays", "HOA Payment Due", "HOAPmtDays", &HOAPmtDays},
                 {"txtKeepDays", "Keep static alerts for # of days", "KeepDays", &KeepDays}};
    for (const auto& b : boxes) {
        for (const char* typed : {"99999", "32768"}) {
            SCOPED_TRACE(std::string(b.box) + " " + typed);
            prompts.clear();
            const int before = *b.value;
            frmPreferences* w = open();
            QPointer<frmPreferences> guard(w);
            tick(check(w, "chkLateRent"));
            retype(days(w, b.box), typed);
            EXPECT_EQ(days(w, b.box)->text(), typed) << "shown as typed";
            clickClose(w);
            ASSERT_EQ(prompts.requests.size(), 1);
            EXPECT_EQ(prompts.requests[0].title, "Preferences");
            EXPECT_TRUE(prompts.requests[0].text.contains(QStringLiteral("\"%1\"").arg(b.caption)))
                << prompts.requests[0].text.toStdString();
            EXPECT_TRUE(prompts.requests[0].text.contains(typed));
            EXPECT_TRUE(prompts.requests[0].text.contains("0 to 32767"));
            EXPECT_TRUE(w->isVisible()) << "kept open";
            EXPECT_EQ(*b.value, before);
            EXPECT_TRUE(LateRent) << "nothing else is stored either";
            EXPECT_EQ(RegGetDword(kPrefs, b.setting, -1), -1);
            EXPECT_EQ(RegGetString(kPrefs, "LateRent", "none"), "none");

            // The largest number a box keeps is stored as shown.
            retype(days(w, b.box), "32767");
            clickClose(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guard.isNull());
            EXPECT_EQ(*b.value, 32767);
            EXPECT_EQ(RegGetDword(kPrefs, b.setting, -1), 32767);
            EXPECT_FALSE(LateRent);
            *b.value = before;
            LateRent = true;
            RegDeleteKey(kPrefs);
        }
    }
}

TEST_F(PreferencesScreenTest, ExpertOptionWaitsForTheNextStart)
{
    ExpertMode = false;
    frmPreferences* w = open();
    tick(check(w, "chkEnableExpert"));
    clickClose(w);
    EXPECT_TRUE(EnableExpert);
    EXPECT_FALSE(ExpertMode);
    EXPECT_EQ(RegGetString(kPrefs, "EnableExpert", ""), "True");
}

TEST_F(PreferencesScreenTest, CancelAsksWithTheConfirmationInForceAndKeepsTheStoreAsItWas)
{
    frmPreferences* w = open();
    QPointer<frmPreferences> guard(w);
    // Unticking the confirmation does not count until it is saved.
    tick(check(w, "chkConfirmCancel"));
    retype(days(w, "txtKeepDays"), "3");
    prompts.answers = {PromptAnswer::No};
    clickCancel(w);
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].text, "Close without saving changes?");
    EXPECT_EQ(prompts.requests[0].title, "Whoa!");
    EXPECT_EQ(prompts.requests[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(days(w, "txtKeepDays")->text(), "3");

    prompts.answers = {PromptAnswer::Yes};
    clickCancel(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(ConfirmCancel);
    EXPECT_EQ(KeepDays, 7);
    EXPECT_EQ(RegGetDword(kPrefs, "KeepDays", -1), -1); // nothing was written
}

TEST_F(PreferencesScreenTest, CancelWithoutChangesOrWithTheConfirmationOffClosesAtOnce)
{
    frmPreferences* w = open();
    QPointer<frmPreferences> guard(w);
    clickCancel(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    ConfirmCancel = false;
    frmPreferences* changed = open();
    QPointer<frmPreferences> guard2(changed);
    tick(check(changed, "chkLateRent"));
    changed->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard2.isNull());
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_TRUE(LateRent);
}
} // namespace
