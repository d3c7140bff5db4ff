// The financial export screen as a landlord drives it: tick an account, choose a format and
// export, with the refusals and the kept choices.
#include "frmFinExport.h"

#include "Clock.h"
#include "CommonDialogs.h"
#include "Database.h"
#include "DatePicker.h"
#include "PromptScript.h"
#include "Registry.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SaveDialog : public CommonDialogBackend {
public:
    SaveDialog() { m_previous = SetCommonDialogBackend(this); }
    ~SaveDialog() override { SetCommonDialogBackend(m_previous); }
    std::optional<QString> chooseFile(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<FileDialogRequest> requests;

private:
    CommonDialogBackend* m_previous = nullptr;
};

class FinExportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        Clock::setToday(QDate(2026, 3, 31));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        m_owner = insertRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
        m_manager = insertRow("Account", "IdAccount", {{"ShowAs", "Ostrava Property Care"}});
        insertRow("Transactions", "IdTransaction",
                  {{"DateEffective", "03/15/2026"}, {"Amount", 100}, {"Description", "March rent"},
                   {"DebitId", m_owner}, {"DebitDesc", "Harbour Lane Holdings"}, {"CreditId", m_manager},
                   {"CreditDesc", "Ostrava Property Care"}, {"TaxCategory", "Rent"}});
        m_screen = new frmFinExport;
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen));
    }
    void TearDown() override
    {
        delete m_screen;
        m_db.reset();
        Clock::reset();
    }
    template <class T> T* child(const char* name) { return m_screen->findChild<T*>(QString::fromLatin1(name)); }
    QTreeWidget* list() { return child<QTreeWidget>("lstAccounts"); }
    QTreeWidgetItem* line(const QString& name)
    {
        const auto found = list()->findItems(" " + name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // At the left, where the box or the indicator is, however wide the layout made the button.
    void click(const char* name)
    {
        QAbstractButton* b = child<QAbstractButton>(name);
        ASSERT_NE(nullptr, b) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_script;
    // Each message as "title: text".
    QStringList prompts() const
    {
        QStringList list;
        for (const PromptRequest& r : m_script.requests)
            list << r.title + ": " + r.text;
        return list;
    }
    QPointer<frmFinExport> m_screen; // the screen deletes itself when closed
    int m_owner = 0;
    int m_manager = 0;
};

TEST_F(FinExportScreenTest, AnAccountTickedAndExportedAsCsv)
{
    EXPECT_EQ("Moravex Financial Data Export", m_screen->windowTitle());
    ASSERT_EQ(2, list()->columnCount());
    ASSERT_NE(nullptr, line("Ostrava Property Care"));
    EXPECT_EQ("1", line("Ostrava Property Care")->text(1));
    EXPECT_FALSE(child<DatePicker>("dpTransStart")->isEnabled()) << "New Transactions needs no dates";

    click("cmdAction_4");
    EXPECT_EQ(QStringList{"Select Accounts: No accounts selected for export."}, prompts());

    line("Ostrava Property Care")->setCheckState(0, Qt::Checked);
    QTemporaryDir out;
    SaveDialog dialog;
    dialog.answer = out.filePath("books.csv");
    m_script.clear();
    click("cmdAction_4");
    ASSERT_EQ(1u, dialog.requests.size());
    EXPECT_EQ("Select Export File", dialog.requests[0].title);
    EXPECT_EQ("csv", dialog.requests[0].defaultSuffix);
    EXPECT_EQ(QStringList{"Export Success: 1 records successfully exported."}, prompts());
    QFile file(out.filePath("books.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("March rent,100\r\n"));
    EXPECT_EQ("0", line("Ostrava Property Care")->text(1)) << "the count follows the new mark";
    EXPECT_EQ(Qt::Checked, line("Ostrava Property Care")->checkState(0)) << "the tick survives the rebuild";
    EXPECT_EQ(out.filePath("books"), RegGetString(FinExportRegistryKey(), "LastFileName", ""));
}

TEST_F(FinExportScreenTest, QifTakesOneAccountAndDatesStayInOrder)
{
    click("optFinType_1");
    line("Ostrava Property Care")->setCheckState(0, Qt::Checked);
    line("Harbour Lane Holdings")->setCheckState(0, Qt::Checked);
    SaveDialog dialog;
    click("cmdAction_4");
    EXPECT_TRUE(dialog.requests.empty()) << "refused before the dialog";
    EXPECT_EQ(QStringList{"QIF Export Error: Quicken can only export one account at a time, please just check one "
                          "account."},
              prompts());

    m_script.clear();
    click("optTransRange_2");
    auto* end = child<DatePicker>("dpTransEnd");
    EXPECT_TRUE(end->isEnabled());
    const QDate before = end->CurrentDate();
    end->SetCurrentDate(QDate(2020, 1, 1));
    EXPECT_EQ(QStringList{"Check Date Selections: End Date must be later than Start Date"}, prompts());
    EXPECT_EQ(before, end->CurrentDate());
}

TEST_F(FinExportScreenTest, ChoicesAreKeptFromOneOpeningToTheNext)
{
    click("optFinType_2");
    click("optTransRange_1");
    click("chkShowCount");
    EXPECT_EQ(1, list()->columnCount());
    m_screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_screen.isNull());
    m_screen = new frmFinExport;
    EXPECT_TRUE(child<QRadioButton>("optFinType_2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optTransRange_1")->isChecked());
    EXPECT_EQ(1, list()->columnCount());
    m_screen->show();
}

} // namespace
