// Field binding: rows copied into real controls by their Tags and back into the row.
#include "FieldBinding.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "WidgetDbFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <optional>

namespace {
// A screen with one control of every binding kind.
struct ItemScreen {
    QWidget window;
    QLineEdit* name = add<QLineEdit>("txtName", "_Name");
    QLabel* caption = add<QLabel>("lblName", "_Name");
    QLineEdit* term = add<QLineEdit>("txtTerm", "#Term");
    QLineEdit* period = add<QLineEdit>("txtPeriod", "&Period");
    QLineEdit* cost = add<QLineEdit>("txtCost", "$Cost");
    QLineEdit* rate = add<QLineEdit>("txtRate", "%Rate");
    DatePicker* purchased = add<DatePicker>("dpPurchaseDate", "@PurchaseDate");
    QComboBox* unit = add<QComboBox>("cboIdUnit", "!IdUnit");
    QComboBox* method = add<QComboBox>("cboDeprMethod", "?DeprMethod");
    QCheckBox* phone = add<QCheckBox>("chkPhone", "*Phone");
    QRadioButton* kind0 = add<QRadioButton>("optKind_0", ":Kind");
    QRadioButton* kind1 = add<QRadioButton>("optKind_1", ":Kind");
    QRadioButton* kind2 = add<QRadioButton>("optKind_2", ":Kind");
    QPlainTextEdit* notes = add<QPlainTextEdit>("txtmNotes", "_Notes");
    QLineEdit* filterOnly = add<QLineEdit>("txtFilter", "#");

    ItemScreen()
    {
        unit->addItem("[ No Unit Selected ]", 0);
        unit->addItem("12 Oak St 1", 123);
        unit->addItem("12 Oak St 2", 124);
        method->addItem("Straight Line");
        method->addItem("Declining");
    }

    template <class T> T* add(const char* name, const char* tag)
    {
        if (!window.layout())
            new QVBoxLayout(&window);
        auto* w = new T(&window);
        w->setObjectName(QLatin1String(name));
        SetTag(w, QLatin1String(tag));
        window.layout()->addWidget(w);
        return w;
    }
};

class FieldBinding : public WidgetDbTest {
protected:
    void insertItem()
    {
        exec("INSERT INTO Item (IdItem, Name, Term, Period, Cost, Rate, PurchaseDate, IdUnit, DeprMethod, "
             "Phone, Kind, "
             "Notes) VALUES (1, 'O''Brien', 36, 1234.5, 1234.5, 0.0525, '03/07/2024', 124, 'straight line', "
             "1, 2, "
             "'two\nlines')");
    }
    static RecordsetPtr openItem()
    {
        auto rs = db_OpenRecordset("SELECT * FROM Item WHERE IdItem = 1");
        EXPECT_TRUE(rs && !rs->IsEOF());
        return rs;
    }
    // The sample item shown on the screen; the recordset stays on its row.
    RecordsetPtr showItem(ItemScreen& s)
    {
        insertItem();
        auto rs = openItem();
        RecordToForm(&s.window, *rs);
        return rs;
    }
};

TEST_F(FieldBinding, EveryKindShowsTheRowAsItsControlExpects)
{
    insertItem();
    ItemScreen s;
    s.filterOnly->setText("keep");
    auto rs = openItem();
    EXPECT_TRUE(RecordToForm(&s.window, *rs).isEmpty());
    const std::vector<std::pair<QString, QString>> shown = {
        {s.name->text(), "O'Brien"},
        {s.caption->text(), "O'Brien"},
        {s.term->text(), "36"},
        {s.period->text(), "1,234.5"},
        {s.cost->text(), "1,234.50"},
        {s.rate->text(), "5.25"},
        {s.purchased->DateText(), "03/07/2024"},
        {s.unit->currentText(), "12 Oak St 2"},
        {s.method->currentText(), "Straight Line"},
        {s.notes->toPlainText(), "two\nlines"},
        {s.filterOnly->text(), "keep"},
    };
    for (const auto& [actual, expected] : shown)
        EXPECT_EQ(actual, expected);
    EXPECT_TRUE(s.phone->isChecked());
    EXPECT_TRUE(s.kind2->isChecked());
    EXPECT_FALSE(s.kind0->isChecked());
}

TEST_F(FieldBinding, ShownValuesWrittenBackUnchangedStoreTheSameRow)
{
    ItemScreen s;
    auto rs = showItem(s);
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    rs = openItem();
    EXPECT_EQ(rs->field("Name").toString(), "O'Brien");
    EXPECT_EQ(rs->field("Term").toInt(), 36);
    EXPECT_DOUBLE_EQ(rs->field("Period").toDouble(), 1234.5);
    EXPECT_EQ(rs->field("Cost").toCurrency(), Currency::parse("1234.5"));
    EXPECT_NEAR(rs->field("Rate").toDouble(), 0.0525, 1e-12);
    EXPECT_EQ(rs->field("PurchaseDate").toString(), "03/07/2024");
    EXPECT_EQ(rs->field("IdUnit").toInt(), 124);
    // Left as loaded: the stored spelling stays, though the list shows its own.
    EXPECT_EQ(rs->field("DeprMethod").toString(), "straight line");
    EXPECT_TRUE(rs->field("Phone").toBool());
    EXPECT_EQ(rs->field("Kind").toInt(), 2);
    EXPECT_EQ(rs->field("Notes").toString(), "two\nlines");
}

TEST_F(FieldBinding, EditedControlsAreStoredByKind)
{
    ItemScreen s;
    auto rs = showItem(s);
    s.cost->setText("");
    s.rate->setText(" 7.5 ");
    s.term->setText("");
    s.period->setText("2,500.5");
    s.purchased->SetCurrentDate(QDate());
    s.unit->setCurrentIndex(-1);
    s.phone->setChecked(false);
    s.kind0->setChecked(true);
    s.name->setText("");
    s.caption->setText(""); // a label writes its caption back too, after the box
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    rs = openItem();
    EXPECT_TRUE(rs->field("Cost").toCurrency().isZero()) << "an empty money box stores 0";
    EXPECT_FALSE(rs->field("Cost").isNull());
    EXPECT_NEAR(rs->field("Rate").toDouble(), 0.075, 1e-12);
    EXPECT_EQ(rs->field("Term").toInt(), 0);
    EXPECT_DOUBLE_EQ(rs->field("Period").toDouble(), 2500.5);
    EXPECT_EQ(rs->field("PurchaseDate").toString(), "") << "an empty picker stores no date";
    EXPECT_EQ(rs->field("IdUnit").toInt(), 0) << "no entry selected stores 0";
    EXPECT_FALSE(rs->field("Phone").toBool());
    EXPECT_EQ(rs->field("Kind").toInt(), 0);
    EXPECT_EQ(rs->field("Name").toString(), "");
    EXPECT_FALSE(rs->field("Name").isNull()) << "an empty text is written as an empty string";
}

struct ShownCase {
    const char* tag;
    const char* stored; // SQL literal
    const char* shown;
};

class FieldBindingShown : public FieldBinding, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(FieldBindingShown, FormatsByKind)
{
    const ShownCase& c = GetParam();
    const QString field = BoundFieldName(QLatin1String(c.tag));
    exec(QStringLiteral("INSERT INTO Item (IdItem, %1) VALUES (1, %2)").arg(field, QLatin1String(c.stored)));
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    SetTag(box, QLatin1String(c.tag));
    box->setText("before");
    auto rs = openItem();
    RecordToForm(&screen, *rs);
    EXPECT_EQ(box->text(), QLatin1String(c.shown)) << c.tag << " of " << c.stored;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FieldBindingShown,
    ::testing::Values(ShownCase{"$Cost", "1234.5", "1,234.50"}, ShownCase{"$Cost", "-12.5", "(12.50)"},
                      ShownCase{"$Cost", "0", "0.00"}, ShownCase{"$Cost", "1234567.891", "1,234,567.89"},
                      ShownCase{"$Cost", "NULL", "before"}, ShownCase{"&Period", "1234.5", "1,234.5"},
                      ShownCase{"%Rate", "0.0525", "5.25"}, ShownCase{"%Rate", "0.07", "7.0"},
                      ShownCase{"%Rate", "1", "100.0"}, ShownCase{"#Term", "360", "360"},
                      ShownCase{"@PurchaseDate", "'3/7/2024'", "03/07/2024"},
                      ShownCase{"_Name", "'Oak'", "Oak"}));

TEST_F(FieldBinding, ANullValueKeepsWhatTheControlShowed)
{
    exec("INSERT INTO Item (IdItem, Cost, IdUnit, Phone) VALUES (1, 75, 123, 1), (2, NULL, NULL, 0)");
    ItemScreen s;
    auto rs = db_OpenRecordset("SELECT * FROM Item ORDER BY IdItem");
    RecordToForm(&s.window, *rs);
    EXPECT_EQ(s.cost->text(), "75.00");
    rs->MoveNext();
    RecordToForm(&s.window, *rs);
    EXPECT_EQ(s.cost->text(), "75.00");
    EXPECT_EQ(s.unit->currentIndex(), 1);
}

// A screen showing another row clears its controls first: a Null then shows, and is saved, as
// nothing, never as the last row's value (a list-only status combo among them).
TEST_F(FieldBinding, ClearedControlsShowANullAsNothing)
{
    exec("INSERT INTO Item (IdItem, Name, Cost, DeprMethod, Phone, PurchaseDate, Notes) VALUES "
         "(1, 'Washer', 75, 'Declining', 1, '03/07/2024', 'old'), (2, NULL, NULL, NULL, 0, NULL, NULL)");
    ItemScreen s;
    auto rs = db_OpenRecordset("SELECT * FROM Item ORDER BY IdItem");
    RecordToForm(&s.window, *rs);
    ASSERT_EQ(s.method->currentText(), "Declining");
    rs->MoveNext();
    ClearBoundControls(&s.window);
    RecordToForm(&s.window, *rs);
    EXPECT_EQ(s.method->currentIndex(), -1);
    EXPECT_EQ(s.name->text(), "");
    EXPECT_EQ(s.cost->text(), "");
    EXPECT_FALSE(s.phone->isChecked());
    EXPECT_TRUE(s.purchased->IsEmpty());
    EXPECT_EQ(s.notes->toPlainText(), "");
    EXPECT_EQ(s.method->count(), 2) << "the entries stay";
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_TRUE(value("SELECT DeprMethod FROM Item WHERE IdItem = 2").isNull()) << "left as loaded";
}

TEST_F(FieldBinding, ComboByIdFallsBackToTheFirstEntryAndByTextStaysPut)
{
    exec("INSERT INTO Item (IdItem, IdUnit, DeprMethod) VALUES (1, 999, 'Sum of Years')");
    ItemScreen s;
    s.unit->setCurrentIndex(2);
    s.method->setCurrentIndex(1);
    auto rs = openItem();
    RecordToForm(&s.window, *rs);
    EXPECT_EQ(s.unit->currentIndex(), 0);
    EXPECT_EQ(s.method->currentIndex(), 1);
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(value("SELECT IdUnit FROM Item").toInt(), 0) << "the first entry's item data";
}

TEST_F(FieldBinding, TextsThatAreNoValueAreListedByFieldAndNothingIsWritten)
{
    ItemScreen s;
    auto rs = showItem(s);
    s.name->setText("Changed");
    s.cost->setText("12,3x");
    s.rate->setText("five");
    s.term->setText("1.2.3");
    const QStringList problems = FormToRecord(&s.window, *rs);
    ASSERT_EQ(problems.size(), 3);
    EXPECT_TRUE(problems[0].startsWith("Term:")) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith("Cost:")) << problems[1].toStdString();
    EXPECT_TRUE(problems[2].startsWith("Rate:")) << problems[2].toStdString();
    EXPECT_EQ(CheckFormFields(&s.window), problems);
    rs->CancelUpdate();
    EXPECT_EQ(value("SELECT Name FROM Item").toString(), "O'Brien");
}

TEST_F(FieldBinding, ATextTooLongForItsFieldIsAProblemNamingIt)
{
    ItemScreen s;
    auto rs = showItem(s);
    s.name->setText(QString(25, 'x'));
    const QStringList problems = FormToRecord(&s.window, *rs);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("Name")) << problems[0].toStdString();
}

TEST_F(FieldBinding, TableNamesSelectTheControlsOfOneTable)
{
    exec("INSERT INTO Item (IdItem, Name, Notes) VALUES (1, 'Washer', 'item notes')");
    exec("INSERT INTO Unit (IdUnit, Unit, Notes) VALUES (5, '1A', 'unit notes')");
    QWidget screen;
    auto* itemNotes = new QLineEdit(&screen);
    SetTag(itemNotes, "_Item.Notes");
    auto* unitNotes = new QLineEdit(&screen);
    SetTag(unitNotes, "_Unit.Notes");
    auto* lowerCase = new QLineEdit(&screen);
    SetTag(lowerCase, "_unit.Unit");
    auto* unqualified = new QLineEdit(&screen);
    SetTag(unqualified, "_Notes");
    auto unitRs = db_OpenRecordset("SELECT * FROM Unit");
    EXPECT_TRUE(RecordToForm(&screen, *unitRs, "Unit").isEmpty());
    EXPECT_EQ(unitNotes->text(), "unit notes");
    EXPECT_EQ(itemNotes->text(), "");
    EXPECT_EQ(lowerCase->text(), "") << "the table part is compared with its case";
    EXPECT_EQ(unqualified->text(), "");
    auto itemRs = openItem();
    RecordToForm(&screen, *itemRs, "Item");
    EXPECT_EQ(itemNotes->text(), "item notes");

    unitNotes->setText("changed");
    ASSERT_TRUE(FormToRecord(&screen, *unitRs, "Unit").isEmpty());
    ASSERT_TRUE(unitRs->Update());
    EXPECT_EQ(value("SELECT Notes FROM Unit").toString(), "changed");
    EXPECT_EQ(value("SELECT Notes FROM Item").toString(), "item notes");
}

TEST_F(FieldBinding, MissingFieldsAreSkippedWithTheCheckAndReportedWithout)
{
    insertItem();
    QWidget screen;
    auto* ghost = new QLineEdit(&screen);
    SetTag(ghost, "_Ghost");
    auto* name = new QLineEdit(&screen);
    SetTag(name, "_Name");
    auto rs = openItem();
    EXPECT_TRUE(RecordToForm(&screen, *rs, QString(), true).isEmpty());
    EXPECT_EQ(name->text(), "O'Brien");
    const QStringList problems = RecordToForm(&screen, *rs);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("Ghost:"));
    EXPECT_EQ(FormToRecord(&screen, *rs).size(), 1);
    EXPECT_TRUE(FormToRecord(&screen, *rs, QString(), true).isEmpty());
}

TEST_F(FieldBinding, DatesEmptyAndSetTravelBothWays)
{
    struct Case {
        const char* stored; // SQL literal
        QDate shown;        // invalid: the picker is empty
        QDate typed;        // what the user then picks; invalid: emptied
        const char* written; // a picker left as loaded keeps the stored text as it is
    };
    const Case cases[] = {
        {"''", QDate(), QDate(2024, 3, 7), "03/07/2024"},
        {"'not a date'", QDate(), QDate(), "not a date"},
        {"'not a date'", QDate(), QDate(2024, 3, 7), "03/07/2024"},
        {"'12/31/2023'", QDate(2023, 12, 31), QDate(), ""},
        {"'1/5/2024'", QDate(2024, 1, 5), QDate(2024, 1, 5), "1/5/2024"},
        {"'1/5/2024'", QDate(2024, 1, 5), QDate(2024, 1, 6), "01/06/2024"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM Item");
        exec(QStringLiteral("INSERT INTO Item (IdItem, PurchaseDate) VALUES (1, %1)")
                 .arg(QLatin1String(c.stored)));
        ItemScreen s;
        s.purchased->SetCurrentDate(QDate(2000, 1, 1));
        auto rs = openItem();
        RecordToForm(&s.window, *rs);
        EXPECT_EQ(s.purchased->CurrentDate(), c.shown) << c.stored;
        s.purchased->SetCurrentDate(c.typed);
        ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
        ASSERT_TRUE(rs->Update());
        EXPECT_EQ(value("SELECT PurchaseDate FROM Item").toString(), QLatin1String(c.written)) << c.stored;
    }
}

TEST_F(FieldBinding, AnUncheckedBoxStoresFalseAndShowsUnchecked)
{
    exec("INSERT INTO Item (IdItem, Phone) VALUES (1, 0)");
    ItemScreen s;
    s.phone->setChecked(true);
    auto rs = openItem();
    RecordToForm(&s.window, *rs);
    EXPECT_FALSE(s.phone->isChecked());
}

TEST(FieldBindingNames, FieldPartOfATag)
{
    EXPECT_EQ(BoundFieldName("_Building.Address"), "Address");
    EXPECT_EQ(BoundFieldName("$Rent"), "Rent");
    EXPECT_EQ(BoundFieldName("#"), "");
    EXPECT_EQ(BoundFieldName("^Locked"), "") << "filter-only kinds bind nothing";
}
} // namespace

namespace {
// Every column of the item as SQLite holds it, its kind included ('12.3456', NULL, 7).
QStringList storedItem()
{
    QStringList row;
    auto rs = db_OpenRecordset("SELECT quote(Name), quote(Term), quote(Period), quote(Cost), quote(Rate), "
                               "quote(PurchaseDate), quote(IdUnit), quote(DeprMethod), quote(Phone), "
                               "quote(Kind), quote(Notes) FROM Item WHERE IdItem = 1");
    for (int i = 0; rs && !rs->IsEOF() && i < rs->FieldCount(); ++i)
        row << rs->field(i).toString();
    return row;
}
} // namespace

// Values no untouched control may change through a save: a text longer than its box takes, Nulls
// of every kind, a value the list does not offer, numbers with more decimals than shown, an id no
// option button carries. Saved twice, the second time after an edit taken back.
TEST_F(FieldBinding, ControlsLeftAsLoadedKeepWhatWasStored)
{
    const char* const cases[] = {
        "Name = 'A name of nineteen c'", "Name = NULL", "Term = NULL", "Period = 27.55", "Period = NULL",
        "Cost = 12.3456", "Cost = NULL", "Rate = 0.0525499", "Rate = NULL", "PurchaseDate = NULL",
        "PurchaseDate = '3/7/2024'", "IdUnit = NULL", "DeprMethod = 'Vacant'", "DeprMethod = NULL",
        "Kind = 7", "Kind = NULL", "Notes = NULL", "Notes = 'kept'",
    };
    for (const char* set : cases) {
        SCOPED_TRACE(set);
        exec("DELETE FROM Item");
        exec("INSERT INTO Item (IdItem, Name, Term, Period, Cost, Rate, PurchaseDate, IdUnit, DeprMethod, Phone, "
             "Kind, Notes) VALUES (1, 'Washer', 36, 2.5, 75, 0.05, '01/02/2024', 123, 'Declining', 1, 1, 'n')");
        exec(QStringLiteral("UPDATE Item SET %1").arg(QLatin1String(set)));
        const QStringList before = storedItem();
        ItemScreen s;
        s.name->setMaxLength(8);
        auto rs = openItem();
        ClearBoundControls(&s.window);
        RecordToForm(&s.window, *rs);
        ASSERT_TRUE(CheckFormFields(&s.window).isEmpty());
        ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
        ASSERT_TRUE(rs->Update());
        EXPECT_EQ(storedItem(), before);

        // Changed and saved, then changed back and saved: the second save gives back the stored text.
        const QString shown = s.name->text();
        s.name->setText("Other");
        rs = openItem();
        ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
        ASSERT_TRUE(rs->Update());
        s.name->setText(shown);
        rs = openItem();
        ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
        ASSERT_TRUE(rs->Update());
        EXPECT_EQ(storedItem(), before);
    }
}

// A stored row's Nulls shown with the defaults a screen gives a new record (texts, numbers, a
// date, the lists' entries, a ticked box, an option set) stay Null through a save that leaves
// those controls alone.
TEST_F(FieldBinding, DefaultsOverNullsLeftAloneKeepTheNulls)
{
    exec("INSERT INTO Item (IdItem) VALUES (1)");
    const QStringList before = storedItem();
    ItemScreen s;
    s.name->setText("New item");
    s.term->setText("12");
    s.period->setText("27.5");
    s.cost->setText("10.00");
    s.rate->setText("5.25");
    s.purchased->SetCurrentDate(QDate(2026, 3, 2));
    s.unit->setCurrentIndex(1);
    s.method->setCurrentIndex(0);
    s.phone->setChecked(true);
    s.kind1->setChecked(true);
    s.notes->setPlainText("none yet");
    auto rs = openItem();
    RecordToForm(&s.window, *rs);
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(storedItem(), before);
    s.term->setText("24"); // changed by the user: written, the rest stay Null
    rs = openItem();
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    QStringList expected = before;
    expected[1] = "24";
    EXPECT_EQ(storedItem(), expected);
}

// A field another screen changed after this one loaded the row is not this screen's to write back
// while its control is left alone; one this screen saved and the user then set back is.
TEST_F(FieldBinding, AChangeMadeElsewhereToAFieldLeftAloneIsKept)
{
    exec("INSERT INTO Item (IdItem, Name, Term, Cost) VALUES (1, 'Washer', 36, 75)");
    ItemScreen s;
    RecordToForm(&s.window, *openItem());
    exec("UPDATE Item SET Name = 'Dryer', Cost = 99 WHERE IdItem = 1");
    s.term->setText("48");
    auto rs = openItem();
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(value("SELECT Name || '|' || Term || '|' || Cost FROM Item").toString(), "Dryer|48|99");

    s.term->setText("36"); // back to what was loaded: this screen's 48 gives way to it
    exec("UPDATE Item SET Cost = 120 WHERE IdItem = 1");
    rs = openItem();
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(value("SELECT Name || '|' || Term || '|' || Cost FROM Item").toString(), "Dryer|36|120");
}

// What the user types over a default shown for a Null is saved; so is a new row's every box,
// blank ones as the binding reads a blank; a list falling back for an unknown id saves its entry.
TEST_F(FieldBinding, ScreenValuesAndNewRowsAreWritten)
{
    exec("INSERT INTO Item (IdItem, Name, Cost, IdUnit) VALUES (1, 'Washer', NULL, 999)");
    ItemScreen s;
    s.cost->setText("27.50"); // a default the screen filled in before loading
    auto rs = openItem();
    RecordToForm(&s.window, *rs);
    EXPECT_TRUE(ShowsLoadedValue(s.cost)) << "a default over a Null, left alone, keeps the Null";
    EXPECT_FALSE(ShowsLoadedValue(s.unit)) << "no entry carries 999";
    s.cost->setText("27.5"); // the user edits the default
    EXPECT_TRUE(ShowsLoadedValue(s.name));
    s.period->setText("3.5"); // set by a rule of the screen after loading
    EXPECT_FALSE(ShowsLoadedValue(s.period));
    ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(value("SELECT Cost FROM Item").toCurrency(), Currency::parse("27.5"));
    EXPECT_EQ(value("SELECT IdUnit FROM Item").toInt(), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Period FROM Item").toDouble(), 3.5);

    // A new row, its boxes cleared: every field written by the binding's own reading of a blank.
    ClearBoundControls(&s.window);
    EXPECT_FALSE(ShowsLoadedValue(s.name));
    auto add = db_OpenForAppend("Item");
    ASSERT_TRUE(add->AddNew() && add->setField("IdItem", 2));
    ASSERT_TRUE(FormToRecord(&s.window, *add).isEmpty());
    ASSERT_TRUE(add->Update());
    EXPECT_EQ(value("SELECT quote(Name) || quote(Term) || quote(Cost) || quote(IdUnit) FROM Item WHERE IdItem = 2")
                  .toString(),
              "''000");
    // Even over controls loaded from another row (a copy), a new row takes them as they stand.
    RecordToForm(&s.window, *openItem());
    ASSERT_TRUE(add->AddNew() && add->setField("IdItem", 3));
    ASSERT_TRUE(FormToRecord(&s.window, *add).isEmpty());
    ASSERT_TRUE(add->Update());
    EXPECT_EQ(value("SELECT quote(Term) FROM Item WHERE IdItem = 3").toString(), "0");

    // Saved into another stored row than the one shown, the controls are taken as they stand too.
    ClearBoundControls(&s.window);
    RecordToForm(&s.window, *openItem());
    auto other = db_OpenRecordset("SELECT * FROM Item WHERE IdItem = 2");
    ASSERT_TRUE(FormToRecord(&s.window, *other).isEmpty());
    ASSERT_TRUE(other->Update());
    EXPECT_EQ(value("SELECT Name FROM Item WHERE IdItem = 2").toString(), "Washer");
}

// Random edits, saves, reloads and changes made by another screen (fixed seeds) against the rule:
// a save writes a field whose control the user changed; one whose control shows what the last load
// showed keeps what is stored, unless this screen's own earlier save wrote there, which then gives
// way to the value loaded.
TEST_F(FieldBinding, RandomEditsSavesAndReloadsFollowTheRule)
{
    // What the user leaves in a box; nullptr: the text the last load showed.
    const char* const names[] = {nullptr, "Short", "", "A long n"};
    const char* const costs[] = {nullptr, "12.35", "", "1,000.5"};
    const auto quoted = [](const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); };
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        exec("DELETE FROM Item");
        exec("INSERT INTO Item (IdItem, Name, Cost) VALUES (1, 'A stored long name', 12.3456)");
        ItemScreen s;
        s.name->setMaxLength(8);
        RecordToForm(&s.window, *openItem());
        QString loadedName = "'A stored long name'", loadedCost = "12.3456";
        QString shownName = s.name->text(), shownCost = s.cost->text();
        QString storedName = loadedName;       // what the row holds, as the model has it
        std::optional<QString> wroteName;      // what this screen's saves last wrote since the load
        int elsewhere = 0;
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE(step);
            const int op = std::rand() % 5;
            if (op == 0) {
                const char* text = names[std::rand() % 4];
                s.name->setText(text ? QString::fromLatin1(text) : shownName);
            } else if (op == 1) {
                const char* text = costs[std::rand() % 4];
                s.cost->setText(text ? QString::fromLatin1(text) : shownCost);
            } else if (op == 2) {
                auto rs = openItem();
                ASSERT_TRUE(FormToRecord(&s.window, *rs).isEmpty());
                ASSERT_TRUE(rs->Update());
                if (s.name->text() != shownName) {
                    storedName = quoted(s.name->text());
                    wroteName = storedName;
                } else if (wroteName && storedName == *wroteName) {
                    storedName = loadedName;
                }
                EXPECT_EQ(value("SELECT quote(Name) FROM Item").toString(), storedName);
                if (s.cost->text() == shownCost)
                    EXPECT_EQ(value("SELECT quote(Cost) FROM Item").toString(), loadedCost);
                else
                    EXPECT_EQ(value("SELECT Cost FROM Item").toCurrency(),
                              Currency::parse(s.cost->text().isEmpty() ? "0" : s.cost->text()).value());
            } else if (op == 3) {
                ClearBoundControls(&s.window);
                RecordToForm(&s.window, *openItem());
                loadedName = storedName = value("SELECT quote(Name) FROM Item").toString();
                loadedCost = value("SELECT quote(Cost) FROM Item").toString();
                shownName = s.name->text();
                shownCost = s.cost->text();
                wroteName.reset();
            } else {
                storedName = quoted(QStringLiteral("Elsewhere %1").arg(++elsewhere));
                exec(QStringLiteral("UPDATE Item SET Name = %1").arg(storedName));
            }
        }
    }
}
