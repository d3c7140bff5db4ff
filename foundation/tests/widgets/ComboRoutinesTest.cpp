// Combo and list routines and pick lists, on real combos and a private settings file.
#include "ComboRoutines.h"
#include "ComboTexts.h"
#include "ControlTags.h"
#include "Registry.h"
#include "WindowUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
void addWithIds(QComboBox& combo, const std::vector<std::pair<QString, int>>& items)
{
    for (const auto& [text, id] : items)
        combo.addItem(text, id);
}

TEST(ComboRoutines, CommaItemsSkipEmptyPiecesAndKeepBlanks)
{
    QComboBox combo;
    AddCommaItems(&combo, QStringLiteral("a, b,,c,  "));
    EXPECT_EQ(comboTexts(combo), (QStringList{"a", " b", "c"}));
    QListWidget list;
    AddCommaItems(&list, QStringLiteral("Straight Line"));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Straight Line"));
}

TEST(ComboRoutines, SelectByItemDataFallsBackToTheFirstEntryOnlyWhenAsked)
{
    QComboBox combo;
    SelectByItemData(&combo, 5, true);
    EXPECT_EQ(combo.currentIndex(), -1) << "an empty combo is left alone";
    addWithIds(combo, {{"[ No Unit Selected ]", 0}, {"12 Oak St 1", 123}, {"12 Oak St 2", 124}});
    SelectByItemData(&combo, 124, false);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(GetSelectedItemData(&combo), 124);
    SelectByItemData(&combo, 999, false);
    EXPECT_EQ(combo.currentIndex(), 2) << "no match and no fall-back keeps the selection";
    SelectByItemData(&combo, 999, true);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(GetSelectedItemData(&combo), 0) << "the none entry carries 0";
}

TEST(ComboRoutines, SelectByTextIgnoresCaseAndCanSetTheText)
{
    QComboBox combo;
    combo.setEditable(true);
    SelectByText(&combo, QStringLiteral("x"), true, true);
    EXPECT_EQ(combo.currentText(), QString()) << "an empty combo gets not even the text";
    combo.addItems({"Day(s)", "Month(s)", "Year(s)"});
    SelectByText(&combo, QStringLiteral("month(s)"), false, false);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Month(s)"));
    SelectByText(&combo, QStringLiteral("Week(s)"), false, false);
    EXPECT_EQ(combo.currentIndex(), 1) << "unchanged without either fall-back";
    SelectByText(&combo, QStringLiteral("Week(s)"), false, true);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Week(s)"));
    EXPECT_EQ(SelectedIndex(&combo), -1) << "a text that was put, not picked, is no selection";
    SelectByText(&combo, QStringLiteral("Week(s)"), true, false);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboRoutines, TypedTextIsNoSelection)
{
    QComboBox combo;
    combo.setEditable(true);
    addWithIds(combo, {{"Acme Plumbing", 7}, {"Best Roofing", 8}});
    combo.setCurrentIndex(0);
    EXPECT_EQ(GetSelectedItemData(&combo), 7);
    combo.show();
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("Zed Electric"));
    EXPECT_EQ(SelectedIndex(&combo), -1);
    EXPECT_EQ(GetSelectedItemData(&combo), 0);
}

class PickLists : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKey(RegKey::PickLists); }
    void TearDown() override { RegDeleteKey(RegKey::PickLists); }

    static std::unique_ptr<QComboBox> typedCombo(const QString& tag, const QString& typed)
    {
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(true);
        SetTag(combo.get(), tag);
        combo->setEditText(typed);
        return combo;
    }
};

TEST_F(PickLists, NameComesFromTheTagAfterKindAndTable)
{
    QComboBox combo;
    SetTag(&combo, QStringLiteral("_ApplianceType"));
    EXPECT_EQ(PickListName(&combo), QStringLiteral("ApplianceType"));
    SetTag(&combo, QStringLiteral("_Building.PropType"));
    EXPECT_EQ(PickListName(&combo), QStringLiteral("PropType"));
    SetTag(&combo, QStringLiteral("_"));
    EXPECT_EQ(PickListName(&combo), QString());
}

TEST_F(PickLists, TypedEntriesAreStoredOnceInOrderAndListedNextTime)
{
    SavePickList(typedCombo("_RoomType", "Den").get());
    SavePickList(typedCombo("_Room.RoomType", "  Sun Room ").get());
    SavePickList(typedCombo("_RoomType", "den").get());
    SavePickList(typedCombo("_RoomType", "   ").get());
    EXPECT_EQ(RegGetString(RegKey::PickLists, "RoomType", {}), QStringLiteral("Den") + QChar(1) + "Sun Room");

    QComboBox next;
    next.setEditable(true);
    SetTag(&next, QStringLiteral("_RoomType"));
    next.addItem(QStringLiteral("Kitchen"));
    next.setCurrentIndex(-1);
    LoadPickList(&next);
    EXPECT_EQ(comboTexts(next), (QStringList{"Kitchen", "Den", "Sun Room"}));
    EXPECT_EQ(next.currentIndex(), -1) << "loading selects nothing";
}

TEST_F(PickLists, APartOfAStoredEntryIsNotAdded)
{
    RegSetString(RegKey::PickLists, "Manufacturer", QStringLiteral("Oakwood"));
    SavePickList(typedCombo("_Manufacturer", "Oak").get());
    SavePickList(typedCombo("_Manufacturer", "oakwood").get());
    EXPECT_EQ(RegGetString(RegKey::PickLists, "Manufacturer", {}), QStringLiteral("Oakwood"));
}

TEST_F(PickLists, APickedEntryIsNotStored)
{
    auto combo = typedCombo("_ApplianceType", "");
    combo->addItems({"Washer", "Dryer"});
    combo->setCurrentIndex(1);
    SavePickList(combo.get());
    EXPECT_EQ(RegGetString(RegKey::PickLists, "ApplianceType", QStringLiteral("missing")),
              QStringLiteral("missing"));
}

TEST_F(PickLists, AMissingValueLoadsNothing)
{
    QComboBox combo;
    SetTag(&combo, QStringLiteral("_Zoning"));
    combo.addItems({"R1", "R2"});
    LoadPickList(&combo);
    EXPECT_EQ(comboTexts(combo), (QStringList{"R1", "R2"}));
}

TEST_F(PickLists, StoredEmptyPiecesAreListed)
{
    RegSetString(RegKey::PickLists, "KeyType", QStringLiteral("A") + QChar(1) + QChar(1) + "B");
    QComboBox combo;
    SetTag(&combo, QStringLiteral("_KeyType"));
    LoadPickList(&combo);
    EXPECT_EQ(comboTexts(combo), (QStringList{"A", "", "B"}));
}

TEST(ComboRoutines, EnableFrameControlsReachesNestedFrames)
{
    QWidget screen;
    auto* outer = new QGroupBox(&screen);
    auto* outerLayout = new QVBoxLayout(outer);
    auto* text = new QLineEdit;
    auto* inner = new QGroupBox;
    outerLayout->addWidget(text);
    outerLayout->addWidget(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    auto* check = new QCheckBox;
    auto* panel = new QWidget;
    auto* deep = new QPushButton(panel);
    innerLayout->addWidget(check);
    innerLayout->addWidget(panel);
    auto* outside = new QLineEdit(&screen);

    EnableFrameControls(&screen, outer, false);
    EXPECT_TRUE(text->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(inner->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(check->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(deep->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(outside->isEnabled());
    EXPECT_TRUE(outer->isEnabled()) << "the container itself is not touched";

    EnableFrameControls(&screen, outer, true);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(deep->isEnabled());
}
} // namespace
