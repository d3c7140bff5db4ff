// The editor base, driven through its buttons and controls on a real database.
#include "RecordEditor.h"
#include "WindowCloser.h"
#include "AltKeyCheck.h"
#include "PromptScript.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "Prompt.h"
#include "Registry.h"
#include "SettingsScope.h"
#include "Twips.h"
#include "WidgetDbFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {
constexpr int kItemType = 8;

// A small editor of table Item with the shape every screen has.
class ItemEditor : public RecordEditor {
public:
    QLabel* title = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* cost = nullptr;
    QComboBox* unit = nullptr;
    QComboBox* method = nullptr;
    QCheckBox* phone = nullptr;
    int unitNotices = 0;

    ItemEditor() : RecordEditor({"frmItem", kItemType, "Item", "IdItem", "Item"})
    {
        BuildStandardMenus();
        auto* body = new QWidget(this);
        auto* form = new QFormLayout(body);
        title = add<QLabel>(form, "lblTitle", "");
        name = add<QLineEdit>(form, "txtName", "_Name");
        cost = add<QLineEdit>(form, "txtCost", "$Cost");
        unit = add<QComboBox>(form, "cboIdUnit", "!IdUnit");
        method = add<QComboBox>(form, "cboDeprMethod", "_DeprMethod");
        method->setEditable(true);
        method->setCompleter(nullptr);
        AddPickListCombo(method);
        phone = add<QCheckBox>(form, "chkPhone", "*Phone");
        SetBody(body);
    }

    using RecordEditor::SetAlwaysConfirmClose;
    using RecordEditor::SetDesignHeight;
    using RecordEditor::ValidateRecord;

protected:
    void NewRecord() override
    {
        FillComboByType(29, unit, ParentId(), true, false);
        name->clear();
        cost->clear();
        phone->setChecked(false);
        RecordEditor::NewRecord();
    }
    void CheckRecord(QStringList& errors) override
    {
        if (name->text().trimmed().isEmpty())
            errors << "A name must be entered.";
        if (GetSelectedItemData(unit) == 0)
            errors << "No unit has been selected.";
    }
    QString Description(const Recordset& rs) const override { return rs.field("Name").toString(); }
    void OnNotifyUpdate(int dbType, int, int) override
    {
        if (dbType == 29) {
            ++unitNotices;
            FillComboByType(29, unit, 0, true, false);
        }
    }

private:
    template <class T> T* add(QFormLayout* form, const char* objectName, const char* tag)
    {
        auto* w = new T(this);
        w->setObjectName(QLatin1String(objectName));
        if (*tag)
            SetTag(w, QLatin1String(tag));
        form->addRow(QLatin1String(objectName), w);
        return w;
    }
};

class RecordEditorTest : public WidgetDbTest {
protected:
    void SetUp() override
    {
        WidgetDbTest::SetUp();
        ResetPreferences();
        RegDeleteKey(RegKey::FormPosition);
        RegDeleteKey(RegKey::FormState);
        RegDeleteKey(RegKey::PickLists);
        exec("CREATE TABLE Building (IdBuilding INTEGER, Address VARCHAR(50) COLLATE NOCASE, City "
             "VARCHAR(30), "
             "State VARCHAR(2), Hide BOOLEAN NOT NULL DEFAULT 0)");
        exec("ALTER TABLE Unit ADD COLUMN IdBuilding INTEGER");
        exec("INSERT INTO Building (IdBuilding, Address) VALUES (1, '12 Oak St')");
        exec("INSERT INTO Unit (IdUnit, IdBuilding, Unit) VALUES (123, 1, '1'), (124, 1, '2')");
    }
    void TearDown() override
    {
        script.onPrompt = nullptr;
        CloseTopLevelWindows([](QWidget* w) { return qobject_cast<RecordEditor*>(w) != nullptr; });
        ResetPreferences();
        WidgetDbTest::TearDown();
    }

    static void click(QPushButton* button)
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QAction* action(QWidget* w, const char* name)
    {
        return w->findChild<QAction*>(QLatin1String(name));
    }

    PromptScript script;
    QList<PromptRequest>& prompts = script.requests;
    std::deque<PromptAnswer>& answers = script.answers;
};

TEST_F(RecordEditorTest, ANewRecordShowsTheAddingCaptionAndAnEmptyTag)
{
    auto* editor = new ItemEditor;
    editor->Setup(0, 124);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Adding New Item");
    EXPECT_EQ(editor->title->text(), "New Item (Press Apply to Save)");
    EXPECT_EQ(Tag(editor), "");
    EXPECT_EQ(GetSelectedItemData(editor->unit), 124) << "the parent unit is preselected";
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_FALSE(editor->IsLoading());
    EXPECT_FALSE(editor->cmdAction(2)->isEnabled());
    const char* captions[] = {"H&elp", "&Cancel", "A&pply", "C&lose"}; // clear of the menus
    const char* tags[] = {"HELP", "CANCEL", "APPLY", "CLOSE"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = editor->findChild<QPushButton*>(QStringLiteral("cmdAction_%1").arg(i));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QLatin1String(captions[i]));
        EXPECT_EQ(Tag(b), QLatin1String(tags[i]));
    }
}

TEST_F(RecordEditorTest, LoadingDoesNotEnableApplyAndTypingDoes)
{
    exec("INSERT INTO Item (IdItem, Name, Cost, IdUnit, Phone) VALUES (7, 'Washer', 450, 123, 1)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    EXPECT_EQ(editor->name->text(), "Washer");
    EXPECT_EQ(editor->cost->text(), "450.00");
    EXPECT_EQ(GetSelectedItemData(editor->unit), 123);
    EXPECT_EQ(editor->windowTitle(), "Item: Washer");
    EXPECT_EQ(editor->title->text(), "Editing Item: Washer");
    EXPECT_EQ(Tag(editor), "7");
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_FALSE(editor->cmdAction(2)->isEnabled());
    EXPECT_FALSE(action(editor, "mnuApply")->isEnabled());

    editor->name->end(false);
    QTest::keyClicks(editor->name, "s");
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_TRUE(editor->cmdAction(2)->isEnabled());
    EXPECT_TRUE(action(editor, "mnuApply")->isEnabled());
}

TEST_F(RecordEditorTest, ApplySavesBroadcastsAndDisablesApplyAgain)
{
    exec("INSERT INTO Item (IdItem, Name, Cost, IdUnit) VALUES (7, 'Washer', 450, 123)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    NoticeRecorder listener;
    editor->cost->selectAll();
    QTest::keyClicks(editor->cost, "99.5");
    QTest::mouseClick(editor->phone, Qt::LeftButton, {}, QPoint(4, editor->phone->height() / 2));
    click(editor->cmdAction(2));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(value("SELECT Cost FROM Item WHERE IdItem = 7").toCurrency(), Currency::parse("99.5"));
    EXPECT_TRUE(value("SELECT Phone FROM Item WHERE IdItem = 7").toBool());
    EXPECT_EQ(listener.notices, (QList<Notice>{{kItemType, 1, 0}}));
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_FALSE(editor->cmdAction(2)->isEnabled());
    EXPECT_EQ(editor->cost->text(), "99.50") << "the row is shown again after saving";
}

TEST_F(RecordEditorTest, ApplyOnANewRecordGivesItTheNextIdAndTheStoredCaption)
{
    auto* editor = new ItemEditor;
    editor->Setup(0, 123);
    QTest::keyClicks(editor->name, "Dryer");
    click(editor->cmdAction(2));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(editor->RecordId(), 1000);
    EXPECT_EQ(Tag(editor), "1000");
    EXPECT_EQ(editor->windowTitle(), "Item: Dryer");
    EXPECT_EQ(value("SELECT Name FROM Item WHERE IdItem = 1000").toString(), "Dryer");
    EXPECT_EQ(value("SELECT IdUnit FROM Item WHERE IdItem = 1000").toInt(), 123);
    EXPECT_EQ(value("SELECT NextId FROM Configuration").toInt(), 1001);
}

TEST_F(RecordEditorTest, ValidationListsEveryProblemInOneMessageAndSavesNothing)
{
    exec("DELETE FROM Unit");
    auto* editor = new ItemEditor;
    editor->Setup(0);
    QTest::keyClicks(editor->cost, "12.5");
    editor->cost->setText("12.5x"); // pasted, so not filtered
    click(editor->cmdAction(2));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, "Whoa!");
    EXPECT_EQ(prompts[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompts[0].text, "The following errors have occured:\n\n"
                               "A name must be entered.\n"
                               "No unit has been selected.\n"
                               "Cost: \"12.5x\" is not an amount.\n");
    EXPECT_EQ(value("SELECT Count(*) FROM Item").toInt(), 0);
    EXPECT_TRUE(editor->IsDirty()) << "the edits stay";
    EXPECT_EQ(editor->cost->text(), "12.5x");
    EXPECT_EQ(editor->RecordId(), 0);
}

TEST_F(RecordEditorTest, CloseOnAnUnchangedNewRecordValidatesAndSaves)
{
    QPointer<ItemEditor> editor = new ItemEditor;
    editor->Setup(0, 123);
    click(editor->cmdAction(3));
    ASSERT_EQ(prompts.size(), 1) << "it does not silently close";
    EXPECT_TRUE(editor->isVisible());
    editor->name->setText("Fridge");
    click(editor->cmdAction(3));
    flushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(value("SELECT Name FROM Item").toString(), "Fridge");
}

TEST_F(RecordEditorTest, CancelOnADirtyScreenAsksWhenThePreferenceSaysSo)
{
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123)");
    QPointer<ItemEditor> editor = new ItemEditor;
    editor->Setup(7);
    editor->name->end(false);
    QTest::keyClicks(editor->name, "X");
    answers = {PromptAnswer::No};
    click(editor->cmdAction(1));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].text, "Close without saving changes?");
    EXPECT_EQ(prompts[0].title, "Whoa!");
    EXPECT_EQ(prompts[0].kind, PromptKind::Question);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::YesNo);
    flushDeletes();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->name->text(), "WasherX");
    answers = {PromptAnswer::Yes};
    editor->close();
    flushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(value("SELECT Name FROM Item").toString(), "Washer") << "nothing was saved";
}

TEST_F(RecordEditorTest, WithoutThePreferenceTheEditsAreDroppedUnasked)
{
    ConfirmCancel = false;
    QPointer<ItemEditor> editor = new ItemEditor;
    editor->Setup(0, 123);
    QTest::keyClicks(editor->name, "Y");
    click(editor->cmdAction(1));
    flushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(prompts.empty());

    QPointer<ItemEditor> always = new ItemEditor;
    always->SetAlwaysConfirmClose(true);
    always->Setup(0, 123);
    QTest::keyClicks(always->name, "Y");
    answers = {PromptAnswer::No};
    always->close();
    EXPECT_EQ(prompts.size(), 1) << "a screen that always asks asks anyway";
    EXPECT_TRUE(always->isVisible());
}

TEST_F(RecordEditorTest, ARowDeletedElsewhereIsWrittenAgainUnderItsId)
{
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    exec("DELETE FROM Item");
    editor->name->end(false);
    QTest::keyClicks(editor->name, "!");
    click(editor->cmdAction(2));
    EXPECT_EQ(value("SELECT Name FROM Item WHERE IdItem = 7").toString(), "Washer!");
    EXPECT_EQ(editor->RecordId(), 7);
}

TEST_F(RecordEditorTest, AMissingRecordOpensAsANewOne)
{
    auto* editor = new ItemEditor;
    editor->Setup(555);
    EXPECT_EQ(editor->RecordId(), 0);
    EXPECT_EQ(Tag(editor), "");
    EXPECT_EQ(editor->windowTitle(), "Adding New Item");
}

TEST_F(RecordEditorTest, ADatabaseFailureIsReportedAndKeepsTheEdits)
{
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    editor->name->end(false);
    QTest::keyClicks(editor->name, "2");
    exec("DROP TABLE Item");
    click(editor->cmdAction(2));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].kind, PromptKind::Critical);
    EXPECT_TRUE(prompts[0].text.startsWith("The database refused the change; nothing was saved."));
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_EQ(editor->name->text(), "Washer2");
}

// A message box waits for the user: by then the save's transaction has been rolled back, so the
// database is not held locked against the other programs while the message is read.
TEST_F(RecordEditorTest, AFailedSaveShowsItsMessageAfterTheTransactionHasEnded)
{
    std::vector<bool> inTransaction;
    script.onPrompt = [&](const PromptRequest&) { inTransaction.push_back(db_InTransaction()); };
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    // Refused while the fields are written: longer than the field's 20 characters.
    editor->name->setText("A name far too long for its field");
    click(editor->cmdAction(2));
    // Refused by the database itself.
    editor->name->setText("Dryer");
    exec("DROP TABLE Item");
    click(editor->cmdAction(2));
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(inTransaction, std::vector<bool>({false, false}));
    EXPECT_TRUE(prompts[1].text.startsWith("The database refused the change; nothing was saved."));
    EXPECT_TRUE(editor->IsDirty());
}

TEST_F(RecordEditorTest, UnknownCommandTagsDoNothingAndMenusRunTheSameCommands)
{
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    editor->RunCommand("NOSUCH");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(prompts.empty());
    editor->name->end(false);
    QTest::keyClicks(editor->name, "3");
    action(editor, "mnuApply")->trigger();
    EXPECT_EQ(value("SELECT Name FROM Item").toString(), "Washer3");
    EXPECT_FALSE(action(editor, "mnuApply")->isEnabled());
    for (const char* name : {"mnuFile", "mnuActions", "mnuDocuments", "mnuReports", "mnuHelp"})
        EXPECT_TRUE(editor->findChild<QMenu*>(QLatin1String(name))) << name;
}

TEST_F(RecordEditorTest, NoticesRefillCombosKeepingTheSelectionWithoutMarkingDirty)
{
    auto* editor = new ItemEditor;
    editor->Setup(0, 124);
    exec("INSERT INTO Unit (IdUnit, IdBuilding, Unit) VALUES (100, 1, '0')");
    BroadcastNotifyUpdate(29, 1, 0);
    EXPECT_EQ(editor->unitNotices, 1);
    EXPECT_EQ(editor->unit->count(), 4);
    EXPECT_EQ(GetSelectedItemData(editor->unit), 124) << "the refill keeps the selection";
    EXPECT_FALSE(editor->IsDirty());
    exec("DELETE FROM Unit WHERE IdUnit = 124");
    BroadcastNotifyUpdate(29, 2, 0);
    EXPECT_EQ(GetSelectedItemData(editor->unit), 0) << "a vanished entry gives the first one";
}

TEST_F(RecordEditorTest, ScreensHearNoticesInTheOrderTheyWereOpened)
{
    NoticeRecorder before;
    auto* first = new ItemEditor;
    NoticeRecorder after;
    BroadcastNotifyUpdate(29, 1, 0);
    EXPECT_EQ(before.notices.size(), 1u);
    EXPECT_EQ(first->unitNotices, 1);
    EXPECT_EQ(after.notices.size(), 1u);
    EXPECT_TRUE(IsReceiverRegistered(first));
    delete first;
    EXPECT_EQ(ReceiverCount(), 2);
}

TEST_F(RecordEditorTest, PlaceAndSizeAreKeptByWindowNameAndTheDesignHeightWins)
{
    {
        auto* editor = new ItemEditor;
        editor->Setup(0, 123);
        editor->setGeometry(120, 90, 600, 420);
        ConfirmCancel = false;
        editor->close();
        flushDeletes();
    }
    EXPECT_FALSE(RegGetString(RegKey::FormPosition, "frmItem", {}).isEmpty());
    auto* again = new ItemEditor;
    again->Setup(0, 123);
    EXPECT_EQ(again->width(), 600);
    EXPECT_EQ(again->height(), 420);
    auto* fixed = new ItemEditor;
    fixed->SetDesignHeight(5000);
    fixed->Setup(0, 123);
    EXPECT_EQ(fixed->width(), 600);
    EXPECT_EQ(fixed->height(), TwipsToPixelsY(5000, fixed));
}

TEST_F(RecordEditorTest, WithNothingStoredTheHeightShowsTheControlsWithinTheScreen)
{
    // Controls that would like more than any screen, and can do with little.
    class TallBox : public QWidget {
    public:
        QSize sizeHint() const override { return {100, 5000}; }
        QSize minimumSizeHint() const override { return {50, 40}; }
    };
    SettingsScope nothingStored;
    auto* editor = new ItemEditor;
    editor->SetDesignHeight(3000);
    static_cast<QFormLayout*>(editor->title->parentWidget()->layout())->addRow(new TallBox);
    editor->Setup(0, 123);
    EXPECT_EQ(editor->height(), editor->screen()->availableGeometry().height());
    EXPECT_EQ(editor->minimumHeight(), TwipsToPixelsY(3000, editor));
}

TEST_F(RecordEditorTest, TypedPickListTextsAreRememberedWhenTheScreenCloses)
{
    ConfirmCancel = false;
    auto* editor = new ItemEditor;
    editor->Setup(0, 123);
    editor->method->setEditText("Sum of Years");
    editor->close();
    flushDeletes();
    EXPECT_EQ(RegGetString(RegKey::PickLists, "DeprMethod", {}), "Sum of Years");
    auto* next = new ItemEditor;
    next->Setup(0, 123);
    ASSERT_EQ(next->method->count(), 1);
    EXPECT_EQ(next->method->itemText(0), "Sum of Years");
}

TEST_F(RecordEditorTest, HelpOpensTheHelpOrSaysThereIsNone)
{
    auto* editor = new ItemEditor;
    editor->Setup(0, 123);
    click(editor->cmdAction(0));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].text, "No help is installed for this program.");
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(RecordEditorTest, SetupAgainResetsAndReloads)
{
    exec("INSERT INTO Item (IdItem, Name, IdUnit) VALUES (7, 'Washer', 123), (8, 'Dryer', 124)");
    auto* editor = new ItemEditor;
    editor->Setup(7);
    editor->name->end(false);
    QTest::keyClicks(editor->name, "zz");
    editor->Setup(8);
    EXPECT_EQ(editor->name->text(), "Dryer");
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_EQ(Tag(editor), "8");
}
} // namespace

TEST_F(RecordEditorTest, StandardCommandsGiveWayToTheMenusAndTheScreensLabels)
{
    struct Screen : RecordEditor {
        Screen() : RecordEditor({"frmAltKeys", kItemType, "Item", "IdItem", "Item"})
        {
            BuildStandardMenus();
            auto* body = new QWidget(this);
            auto* layout = new QVBoxLayout(body);
            auto* email = new QLineEdit(body);
            auto* label = new QLabel(QStringLiteral("&Email"), body);
            label->setBuddy(email);
            layout->addWidget(label);
            layout->addWidget(email);
            layout->addWidget(CreateCommandBar());
            SetBody(body);
        }
    };
    auto* screen = new Screen;
    screen->Setup();
    EXPECT_TRUE(AltKeyClashes(screen).isEmpty()) << AltKeyClashes(screen).join('\n').toStdString();
    // The captions stay; only the underline moves.
    EXPECT_EQ(screen->cmdAction(0)->text(), "He&lp"); // H is the Help menu's, E the label's
    EXPECT_EQ(screen->cmdAction(1)->text(), "&Cancel");
    EXPECT_EQ(screen->cmdAction(2)->text(), "A&pply"); // A is the Actions menu's
    EXPECT_EQ(screen->cmdAction(3)->text(), "Cl&ose"); // L went to Help
    delete screen;
}
