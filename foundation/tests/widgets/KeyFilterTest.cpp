// The key filter, driven by real key presses on a real text box.
#include "KeyFilter.h"
#include "ControlTags.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct KeyCase {
    const char* tag;
    int maxLength;      // 0: the box's default
    const char* before; // the text before typing
    int caret;          // -1: at the end
    bool selectAll;
    const char* typed; // typed one character after another
    const char* after; // the text afterwards
};

class KeyFilterCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterCases, TypingGivesExpectedText)
{
    const KeyCase& c = GetParam();
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("txt"));
    SetTag(&edit, QString::fromUtf8(c.tag));
    if (c.maxLength > 0)
        edit.setMaxLength(c.maxLength);
    edit.setText(QString::fromUtf8(c.before));
    edit.setCursorPosition(c.caret < 0 ? edit.text().size() : c.caret);
    if (c.selectAll)
        edit.selectAll();
    InstallKeyFilter(&edit);
    edit.show();
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text().toStdString(), std::string(c.after)) << "tag " << c.tag << " typed " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyFilterCases,
    ::testing::Values(
        // Money: digits, one point, two decimals, no sign.
        KeyCase{"$Cost", 0, "", -1, false, "1234.567", "1234.56"},
        KeyCase{"$Cost", 0, "12.34", -1, false, "5", "12.34"},
        KeyCase{"$Cost", 0, "12.34", 1, false, "5", "152.34"},
        KeyCase{"$Cost", 0, "12.3", -1, false, ".", "12.3"}, KeyCase{"$Cost", 0, "", -1, false, "-5a,", "5"},
        // Neither among the decimals nor by a point typed into the figures does money take a third.
        KeyCase{"$Cost", 0, "33.33", 4, false, "3", "33.33"}, KeyCase{"$Cost", 0, "33333", 2, false, ".", "33333"},
        KeyCase{"$Cost", 0, "3333", 2, false, ".", "33.33"}, KeyCase{"&DeprPeriod", 0, "275", 1, false, ".", "275"},
        // One decimal.
        KeyCase{"&DeprPeriod", 0, "12.", -1, false, "45", "12.4"},
        KeyCase{"&DeprPeriod", 0, "", -1, false, "27.5", "27.5"},
        // Number: any decimals, no sign.
        KeyCase{"#Term", 0, "", -1, false, "-1.2345.6", "1.23456"},
        KeyCase{"#", 0, "", -1, false, "12x", "12"},
        // Percent: digits while the text stays at most 100.
        KeyCase{"%Rate", 0, "", -1, false, "1000", "100"}, KeyCase{"%Rate", 0, "", -1, false, "101", "10"},
        KeyCase{"%Rate", 0, "", -1, false, "5.25", "5.25"},
        KeyCase{"%Rate", 0, "5.2", -1, false, ".5a-", "5.25"},
        KeyCase{"%Rate", 0, "99", -1, false, ".9", "99.9"},
        // No typing at all.
        KeyCase{"^", 0, "fixed", -1, false, "ab1", "fixed"},
        // Dates: digits and "/".
        KeyCase{"@DOB", 0, "", -1, false, "03/07-2024x", "03/072024"},
        // Capitals only.
        KeyCase{"-", 0, "", -1, false, "ny1 Z", "NYZ"},
        // Text: anything, up to the box's length.
        KeyCase{"_Notes", 0, "", -1, false, "a-1.%", "a-1.%"},
        KeyCase{"#Kids", 2, "12", -1, false, "3", "12"}, KeyCase{"#Kids", 2, "12", -1, true, "3", "3"},
        // Typing over a selection is tested against what remains.
        KeyCase{"$Cost", 0, "450.00", -1, true, "99.5", "99.5"},
        KeyCase{"%Rate", 0, "100", -1, true, "75", "75"}, KeyCase{"", 3, "ab", -1, false, "cd", "abc"},
        KeyCase{"_Unit", 4, "", -1, false, "Apt 4B", "Apt "}));

TEST(KeyFilter, BackspaceAlwaysWorks)
{
    for (const char* tag : {"^", "$Cost", "#Kids"}) {
        QLineEdit edit;
        SetTag(&edit, QString::fromLatin1(tag));
        edit.setMaxLength(2);
        edit.setText(QStringLiteral("12"));
        InstallKeyFilter(&edit);
        edit.show();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), QStringLiteral("1")) << tag;
    }
}

TEST(KeyFilter, DirectCallReplacesOrRefusesTheCharacter)
{
    QLineEdit edit;
    SetTag(&edit, QStringLiteral("-"));
    char16_t key = u'q';
    FilterKeyPress(&edit, key);
    EXPECT_EQ(key, u'Q');
    key = u'7';
    FilterKeyPress(&edit, key);
    EXPECT_EQ(key, 0);
    key = 8;
    SetTag(&edit, QStringLiteral("^"));
    FilterKeyPress(&edit, key);
    EXPECT_EQ(key, 8);
}

TEST(KeyFilter, InstalledOnEveryRestrictingBoxOfAScreen)
{
    QWidget screen;
    auto* money = new QLineEdit(&screen);
    SetTag(money, QStringLiteral("$Rent"));
    auto* text = new QLineEdit(&screen);
    SetTag(text, QStringLiteral("_Notes"));
    auto* combo = new QComboBox(&screen);
    combo->setEditable(true);
    SetTag(combo, QStringLiteral("-"));
    InstallKeyFilters(&screen);
    screen.show();
    QTest::keyClicks(money, QStringLiteral("1a2"));
    QTest::keyClicks(text, QStringLiteral("1a2"));
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("ab1"));
    EXPECT_EQ(money->text(), QStringLiteral("12"));
    EXPECT_EQ(text->text(), QStringLiteral("1a2"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("AB"));
}

TEST(KeyFilter, PastedTextIsNotFiltered)
{
    QLineEdit edit;
    SetTag(&edit, QStringLiteral("$Cost"));
    InstallKeyFilter(&edit);
    edit.show();
    edit.insert(QStringLiteral("abc"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST(KeyFilter, LeadingNumberReadsTheFigureAtTheStart)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("  12.5abc")), 12.5);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("-3")), -3.0);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("1.2.3")), 1.2);
}
} // namespace
