#include "frmCalc.h"
#include "KeySequence.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The real window, shown offscreen, driven by clicks and typed keys.
class CalcWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPushButton* key(const QString& tag)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->property("Tag").toString() == tag)
                return button;
        ADD_FAILURE() << "no key " << tag.toStdString();
        return nullptr;
    }

    void click(const QString& sequence)
    {
        for (const QString& tag : KeyTags(sequence))
            if (QPushButton* button = key(tag))
                QTest::mouseClick(button, Qt::LeftButton);
    }

    // Back to a cleared calculator with an empty memory, leaving CPT mode first.
    void reset()
    {
        if (window.engine().CptMode())
            click("cpt");
        click("c mc");
    }

    void type(QWidget* target, const QString& characters) { QTest::keyClicks(target, characters); }

    QString display() { return window.findChild<QLabel*>("txtDisplay")->text(); }
    QString memoryIndicator() { return window.findChild<QLabel*>("lblMemory")->text(); }
    QWidget* focused() { return window.focusWidget() ? window.focusWidget() : &window; }

    frmCalc window;
};

struct Sequence {
    const char* keys;
    const char* display;
};

} // namespace

TEST_F(CalcWindow, KeySequencesShowTheirResults)
{
    const Sequence cases[] = {
        {"", "0.00"},
        {"2 + 3 =", "5"},
        {"2 + 3 = =", "5"},
        {"2 + 3 = 7 + 1 =", "8"}, // a number typed after = starts a new calculation
        {"2 + 3 = 7 =", "7"},
        {"2 + 3 +/- =", "-1"}, // the sign change leaves the pending left operand alone
        {"200 + 10 %", "20"},  // percent of the left operand
        {"200 + 10 % =", "220"},
        {"200 - 10 % =", "180"},
        {"200 * 10 % =", "20"},
        {"50 % =", "0.5"},
        {"9 sqrt", "3"},
        {"4 +/- sqrt", "error"},
        {"0 1/x", "error"},
        {"4 1/x", "0.25"},
        {"2 + 7 = sqrt + 1 =", "4"}, // the root replaces the result it was taken of
        {"8 / 0 =", "error"},
        {"8 / 0 = 2 =", "4"}, // 8 and "/" stayed
        {"123 back", "12"},
        {"1 back", "0"},
        {"1 back 5", "5"},
        {"12 + back", "12"},
        {"2 + ce", "2"},
        {"2 + ce 3 =", "3"}, // CE dropped the pending "+"
        {"ce", "0.00"},
        {"2 - 2 = ce", "0.00"},
        {"007", "007"},
        {". . 5", ".5"},
        {"1.2.3", "1.23"},
        {"0.1 + 0.2 =", "0.3"},
        {"1 / 3 =", "0.333333333333333"},
        {"1 / 3 = * 3 =", "1"},
        {"1 / 100000 =", "1E-05"},
        {"12 +/- 5", "-125"},
        {"5 +/- +/-", "5"},
        {"1234.5 pv", "1,234.50"},
        {"1234.5 pv +/-", "-1234.5"}, // the whole displayed number, thousands and all
        {"1234.5 pv 1/x *", "0.000810044552450385"},
        {"1234.5 pv % =", "12.345"},
        {"c 100000 pv 360 n 6 i/12", ".50"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt", "-599.55"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt cpt pv", "100,000.00"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt cpt i", ".50"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt cpt n", "360"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt 30 nx12", "360"},
        {"c 100000 pv 360 n 6 i/12 cpt pmt cpt fv", ".00"},
        {"c 1000 +/- pv 10 n 5 i cpt fv", "1,628.89"},
        {"c 100 pv 10 pmt 100 fv 10 n cpt i", "error"},    // no rate solves
        {"c 100000 pv cpt pmt", "error"},                  // no periods
        {"c 100000 pv 6 i/12 400 +/- pmt cpt n", "error"}, // never paid off
        {"359.5 n", "360"},
        {"358.5 n", "358"},
        {"3000000000 n", "error"},
        {"5 m+ c mr", "5"},
        // A display that holds no number: the keys that read it say so.
        {"0 1/x +", "error"},
        {"0 1/x 5", "5"},
        {". +", "error"},
        {". sqrt", "error"},
        {". m+", "error"},
        {". pv", "error"},
        {". +/-", "error"},
        {". %", "error"},
        {"5 +/- back +", "error"}, // "-" left by Back
        {"5 +/- back pv", "error"},
        {"5 m+ c . m+ mr", "5"},
        {"0 1/x mr", "0"},
    };
    for (const Sequence& c : cases) {
        reset();
        click(c.keys);
        EXPECT_EQ(display().toStdString(), c.display) << c.keys;
    }
}

TEST_F(CalcWindow, MemoryIndicator)
{
    EXPECT_TRUE(memoryIndicator().isEmpty());
    click("5 m+");
    EXPECT_EQ(memoryIndicator(), "M");
    click("m-"); // the display still shows 5
    EXPECT_TRUE(memoryIndicator().isEmpty());
    EXPECT_EQ(window.engine().Memory(), 0);
    click("5 m+ c");
    EXPECT_EQ(memoryIndicator(), "M");
    EXPECT_EQ(display(), "0.00");
    click("mc");
    EXPECT_TRUE(memoryIndicator().isEmpty());
    click("3 m- mr");
    EXPECT_EQ(display(), "-3");
    EXPECT_EQ(memoryIndicator(), "M");
}

TEST_F(CalcWindow, CptModeLeavesOnlyTheRegisterAndClearKeys)
{
    const QStringList plain{".", "0", "5", "9", "+/-", "sqrt", "%",  "1/x",  "=",   "/",
                            "*", "-", "+", "back", "mc", "mr",   "m-", "m+", "nx12", "i/12"};
    const QStringList registers{"pv", "fv", "n", "i", "pmt", "cpt", "c", "ce"};
    click("7 cpt");
    for (const QString& tag : plain)
        EXPECT_FALSE(key(tag)->isEnabled()) << tag.toStdString();
    for (const QString& tag : registers)
        EXPECT_TRUE(key(tag)->isEnabled()) << tag.toStdString();

    // A disabled key cannot be clicked.
    click("5 +");
    EXPECT_EQ(display(), "7");
    EXPECT_TRUE(window.engine().CptMode());

    click("cpt"); // a second CPT cancels it
    EXPECT_FALSE(window.engine().CptMode());
    for (const QString& tag : plain + QStringList{"c", "ce"})
        EXPECT_TRUE(key(tag)->isEnabled()) << tag.toStdString();
    click("5");
    EXPECT_EQ(display(), "75");

    // CPT applies to one key only.
    click("c 100000 pv 360 n 6 i/12 cpt pmt");
    EXPECT_TRUE(key("5")->isEnabled());
    click("2 pv");
    EXPECT_EQ(display(), "2.00");
}

TEST_F(CalcWindow, TypedKeysPressTheirButtons)
{
    struct Case {
        const char* before; // clicked first
        const char* typed;
        const char* display;
    };
    const Case cases[] = {
        {"5", "P", "5.00"},
        {"5", "p", "5.00"},
        {"2 +", "C", "2"},
        {"9", "r", "3"},
        {"9", "R", "3"},
        {"4", "x", "0.25"},
        {"4", "X", "0.25"},
        {"5", "\\", "-5"},
        {"12", "3+4=", "127"},
        {"", "50%", "0.5"},
        {"", "8/2*3-1=", "11"},
        {"", "1.5", "1.5"},
        {"30", "N", "360"},
        {"6", "I", ".50"},
        {"6", "i", "6.00"},
        {"360", "n", "360"},
        {"20", "f", "20.00"},
        {"20", "F", "20.00"},
        {"20", "m", "20.00"},
        {"20", "M", "20.00"},
        {"c 100000 pv 360 n 6 i/12", "cm", "-599.55"},
        {"c 100000 pv 360 n 6 i/12", "ccm", ".50"}, // the second c cancels CPT: PMT stores .50
        {"7", "ab", "7"},                           // not mapped
    };
    for (const Case& c : cases) {
        reset();
        click(c.before);
        type(focused(), c.typed);
        EXPECT_EQ(display().toStdString(), c.display) << c.before << " / " << c.typed;
    }
}

TEST_F(CalcWindow, ControlKeys)
{
    click("123");
    QTest::keyClick(focused(), Qt::Key_Backspace);
    EXPECT_EQ(display(), "12");
    QTest::keyClick(focused(), Qt::Key_Return); // Enter is not mapped
    QTest::keyClick(focused(), Qt::Key_Enter);
    EXPECT_EQ(display(), "12");
    click("+ 5 pv");
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(display(), "0.00");
    EXPECT_EQ(window.engine().PV(), 0);
    EXPECT_TRUE(window.isVisible()); // Escape clears; it does not close the window
}

TEST_F(CalcWindow, NoKeyTakesTheFocusSoSpaceAndEnterRepeatNothing)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
    QTest::mouseClick(key("7"), Qt::LeftButton);
    type(focused(), "p");
    EXPECT_EQ(display(), "7.00");
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(focused(), k);
    EXPECT_EQ(display(), "7.00");
    EXPECT_FALSE(qobject_cast<QPushButton*>(window.focusWidget()));
    // In CPT mode a typed digit finds its button disabled and does nothing.
    type(focused(), "c5");
    EXPECT_EQ(display(), "7.00");
    EXPECT_TRUE(window.engine().CptMode());
}

TEST_F(CalcWindow, TheClearKeysLeaveCptMode)
{
    for (const auto& [typed, key] : {std::pair{Qt::Key_Escape, "c"}, std::pair{Qt::Key_C, "ce"}}) {
        click("7 cpt");
        ASSERT_TRUE(window.engine().CptMode());
        EXPECT_TRUE(this->key(key)->isEnabled()) << key;
        QTest::keyClick(focused(), typed, typed == Qt::Key_C ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(window.engine().CptMode()) << key;
        EXPECT_TRUE(this->key("5")->isEnabled()) << key;
    }
}

TEST_F(CalcWindow, LooksAsDescribed)
{
    EXPECT_EQ(window.windowTitle(), "Moravex Ferrimot");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.findChild<QWidget*>("fra")->property("title").toString(), "Financial");
    auto* display = window.findChild<QLabel*>("txtDisplay");
    EXPECT_TRUE(display->alignment() & Qt::AlignRight);
    EXPECT_TRUE(display->font().bold());

    struct Key {
        const char* name;
        const char* tag;
        const char* caption;
    };
    const Key keys[] = {
        {"cmdButton_0", ".", "."},        {"cmdButton_1", "1", "1"},         {"cmdButton_10", "0", "0"},
        {"cmdButton_11", "+/-", "+/-"},   {"cmdButton_12", "c", "C"},        {"cmdButton_13", "ce", "CE"},
        {"cmdButton_14", "sqrt", "sqrt"}, {"cmdButton_15", "%", "%"},        {"cmdButton_16", "1/x", "1/x"},
        {"cmdButton_17", "=", "="},       {"cmdButton_18", "/", "/"},        {"cmdButton_19", "*", "X"},
        {"cmdButton_20", "-", "-"},       {"cmdButton_21", "+", "+"},        {"cmdButton_22", "back", "Back"},
        {"cmdButton_23", "mc", "MC"},     {"cmdButton_24", "mr", "MR"},      {"cmdButton_25", "m-", "M-"},
        {"cmdButton_26", "m+", "M+"},     {"cmdButtonX_27", "pv", "PV"},     {"cmdButtonX_28", "fv", "FV"},
        {"cmdButtonX_29", "n", "n"},      {"cmdButtonX_30", "i", "i%"},      {"cmdButtonX_31", "pmt", "PMT"},
        {"cmdButton_32", "nx12", "n*12"}, {"cmdButton_33", "i/12", "i%/12"}, {"cmdButtonX_34", "cpt", "CPT"},
    };
    for (const Key& k : keys) {
        auto* button = window.findChild<QPushButton*>(k.name);
        ASSERT_NE(button, nullptr) << k.name;
        EXPECT_EQ(button->property("Tag").toString().toStdString(), k.tag) << k.name;
        EXPECT_EQ(button->text().toStdString(), k.caption) << k.name;
    }
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 35);
    // The financial keys sit in the frame.
    for (const char* tag : {"pv", "fv", "n", "i", "pmt", "nx12", "i/12", "cpt"})
        EXPECT_EQ(key(tag)->parentWidget()->objectName(), "fra") << tag;
}

TEST_F(CalcWindow, F1OpensTheHelpFile)
{
    QString opened;
    const auto original = frmCalc::ShowHelp;
    frmCalc::ShowHelp = [&](QWidget*, const QString& file) { opened = file; };
    QTest::keyClick(focused(), Qt::Key_F1);
    frmCalc::ShowHelp = original;
    EXPECT_EQ(opened, QCoreApplication::applicationDirPath() + "/Moravex.chm");
}

TEST_F(CalcWindow, EachWindowStartsAfresh)
{
    click("5 m+ 1 pv 3 +");
    frmCalc second;
    EXPECT_EQ(second.engine().Display(), "0.00");
    EXPECT_EQ(second.engine().Memory(), 0);
    EXPECT_EQ(second.engine().PV(), 0);
}
