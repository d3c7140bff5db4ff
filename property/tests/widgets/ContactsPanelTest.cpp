// The contacts panel in a plain host window, as a record screen hosts it: entries added, edited,
// switched between (the pane is written first), deleted after the question, the ZIP filling empty
// boxes, and what the pane holds written when the host closes.
#include "PropertyTestBed.h"

#include "Contacts.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "TestReferences.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
class ContactsPanel : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
        host = new QWidget;
        host->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(host);
        panel = static_cast<Contacts*>(CreatePanel("Contacts", host));
        layout->addWidget(panel);
        host->resize(900, 480);
        host->show();
    }
    QStringList listed() const
    {
        QStringList texts;
        for (int row = panel->Grid()->FixedRows(); row < panel->Grid()->Rows(); ++row)
            texts << panel->Grid()->TextMatrix(row, 1);
        return texts;
    }
    void choose(int gridRow) { panel->Grid()->SetRow(gridRow); }
    QString stored(const char* field, int id) const
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Contact WHERE IdContact = ?").arg(QLatin1String(field)), {id})
            .toString();
    }
    int tenant = 0;
    QWidget* host = nullptr;
    Contacts* panel = nullptr;
};

TEST_F(ContactsPanel, EntriesAreAddedWrittenOnSwitchingAndDeletedAfterTheQuestion)
{
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->findChild<QPushButton*>("cmdAdd")->isEnabled());
    EXPECT_FALSE(panel->findChild<QLineEdit*>("txt_1")->isEnabled());
    panel->SetRecord(5, tenant);
    click(panel, "cmdAdd");
    const int first = panel->ShownId();
    click(panel, "cmdAdd");
    const int second = panel->ShownId();
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(listed(), QStringList({"New Contact", "New Contact"}));
    EXPECT_EQ(db_CountWhere("Contact", "IdRelated = ? AND dbType = 5 AND Description = 'New Contact'", {tenant}), 2);
    EXPECT_TRUE(panel->findChild<QLineEdit*>("txt_1")->isEnabled());

    // Typed into the second, then the first chosen: the second is written before the first shows.
    auto* description = panel->findChild<QComboBox*>("cbo");
    description->lineEdit()->selectAll();
    QTest::keyClicks(description->lineEdit(), "Plumber");
    type(panel, "txt_1", "O'Brien; Pipes & Co");
    type(panel, "txt_12", "ob@example.com");
    int firstRow = -1;
    for (int row = 1; row < panel->Grid()->Rows(); ++row)
        if (panel->Grid()->TextMatrix(row, 0).toInt() == first)
            firstRow = row;
    ASSERT_GE(firstRow, 1);
    choose(firstRow);
    EXPECT_EQ(panel->ShownId(), first);
    EXPECT_EQ(stored("Description", second), QStringLiteral("Plumber"));
    EXPECT_EQ(stored("Company", second), QStringLiteral("O'Brien; Pipes & Co"));
    EXPECT_EQ(listed(), QStringList({"New Contact", "Plumber"}));
    EXPECT_EQ(description->currentText(), QStringLiteral("New Contact"));
    EXPECT_EQ(panel->findChild<QLineEdit*>("txt_1")->text(), QString());
    grab(host, "contacts");

    // Delete asks; No keeps the entry, Yes removes it and disables the pane.
    answers = {PromptAnswer::No};
    click(panel, "cmdDelete");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Delete selected Contact entry?"));
    EXPECT_EQ(prompts[0].title, QStringLiteral("Confirm"));
    EXPECT_EQ(db_RecordCount("Contact"), 2);
    answers = {PromptAnswer::Yes};
    click(panel, "cmdDelete");
    EXPECT_EQ(db_RecordCount("Contact"), 1);
    EXPECT_EQ(listed(), QStringList({"Plumber"}));
    EXPECT_FALSE(panel->findChild<QLineEdit*>("txt_1")->isEnabled());
    EXPECT_EQ(panel->ShownId(), 0);

    // Another tenant shown: the pane's entry is written and put away, the list is the other's.
    choose(1);
    type(panel, "txt_2", "Ruiz");
    const int neighbour = insertRow("Tenant", "IdTenant", {{"LastName", "Ames"}});
    panel->SetRecord(5, neighbour);
    EXPECT_EQ(stored("LastName", second), QStringLiteral("Ruiz"));
    EXPECT_EQ(panel->Grid()->Rows(), 2);
    EXPECT_EQ(panel->Grid()->TextMatrix(1, 1), QString());
    EXPECT_FALSE(panel->findChild<QLineEdit*>("txt_1")->isEnabled());
}

TEST_F(ContactsPanel, TheZipFillsOnlyEmptyBoxesAndTheHostsClosingWritesThePane)
{
    MakeTestReferencesDb();
    panel->SetRecord(5, tenant);
    click(panel, "cmdAdd");
    const int id = panel->ShownId();
    type(panel, "txt_6", "Brighton");
    auto* zip = panel->findChild<QLineEdit*>("txt_8");
    zip->setFocus();
    type(panel, "txt_8", "02134");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(zip, &out);
    EXPECT_EQ(panel->findChild<QLineEdit*>("txt_6")->text(), QStringLiteral("Brighton"));
    EXPECT_EQ(panel->findChild<QLineEdit*>("txt_7")->text(), QStringLiteral("MA"));
    HasReferencesDb = false;
    panel->findChild<QPlainTextEdit*>("txtm")->setPlainText("Key under the mat");

    // The host closes with the pane unsaved: the entry is written, and its typed description
    // joins the pick list of descriptions.
    panel->findChild<QComboBox*>("cbo")->setEditText("Landlord's agent");
    host->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored("City", id), QStringLiteral("Brighton"));
    EXPECT_EQ(stored("State", id), QStringLiteral("MA"));
    EXPECT_EQ(stored("Zip", id), QStringLiteral("02134"));
    EXPECT_EQ(stored("Notes", id), QStringLiteral("Key under the mat"));
    EXPECT_EQ(stored("Description", id), QStringLiteral("Landlord's agent"));
    QWidget again;
    auto* reopened = static_cast<Contacts*>(CreatePanel("Contacts", &again));
    EXPECT_GE(reopened->findChild<QComboBox*>("cbo")->findText("Landlord's agent"), 0);
}

TEST_F(ContactsPanel, WithConfirmDeleteOffTheEntryGoesWithoutAQuestion)
{
    ConfirmDelete = false;
    panel->SetRecord(5, tenant);
    click(panel, "cmdAdd");
    click(panel, "cmdDelete");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(db_RecordCount("Contact"), 0);
}
} // namespace
