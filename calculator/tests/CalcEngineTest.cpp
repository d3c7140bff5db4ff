#include "CalcEngine.h"
#include "KeySequence.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CalcEngine run(const QString& sequence)
{
    CalcEngine engine;
    for (const QString& tag : KeyTags(sequence))
        engine.HandleKey(tag);
    return engine;
}

} // namespace

TEST(CalcEngine, StartsCleared)
{
    const CalcEngine e;
    EXPECT_EQ(e.Display(), "0.00");
    EXPECT_TRUE(e.NewEntry());
    EXPECT_FALSE(e.CptMode());
    EXPECT_EQ(e.Accumulator(), 0);
    EXPECT_TRUE(e.PendingOp().isEmpty());
    EXPECT_EQ(e.Memory(), 0);
    EXPECT_TRUE(e.MemoryIndicator().isEmpty());
}

TEST(CalcEngine, MapsTypedCharacters)
{
    struct Case {
        int code;
        const char* tag;
    };
    const Case cases[] = {
        {8, "back"},   {27, "c"},     {'%', "%"},   {'*', "*"},    {'+', "+"},    {'-', "-"},
        {'.', "."},    {'/', "/"},    {'0', "0"},   {'5', "5"},    {'9', "9"},    {'=', "="},
        {'C', "ce"},   {'F', "fv"},   {'f', "fv"},  {'I', "i/12"}, {'M', "pmt"},  {'m', "pmt"},
        {'N', "nx12"}, {'P', "pv"},   {'p', "pv"},  {'R', "sqrt"}, {'r', "sqrt"}, {'X', "1/x"},
        {'x', "1/x"},  {'\\', "+/-"}, {'c', "cpt"}, {'i', "i"},    {'n', "n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcEngine::MapKey(c.code).toStdString(), c.tag) << c.code;
    for (int code : {13, 10, int(' '), int('a'), int('E'), int('e'), int('Q'), int(','), int('^'), 0, 0x12B,
                     0x22D, 0x2030})
        EXPECT_TRUE(CalcEngine::MapKey(code).isEmpty()) << code;
}

TEST(CalcEngine, StoredRegistersAndTheAccumulator)
{
    const CalcEngine e = run("c 100000 pv 360 n 6 i/12");
    EXPECT_DOUBLE_EQ(e.PV(), 100000);
    EXPECT_EQ(e.N(), 360);
    EXPECT_DOUBLE_EQ(e.I(), 0.005);
    // The accumulator holds the fraction, not the percent shown.
    EXPECT_DOUBLE_EQ(e.Accumulator(), 0.005);
    EXPECT_EQ(e.PendingOp(), "i/12");
    EXPECT_TRUE(e.NewEntry());

    EXPECT_DOUBLE_EQ(run("5 i").I(), 0.05);
    EXPECT_EQ(run("30 nx12").N(), 360);
    EXPECT_EQ(run("2.5 nx12").N(), 30);
    EXPECT_DOUBLE_EQ(run("599.55 +/- pmt").PMT(), -599.55);
    EXPECT_DOUBLE_EQ(run("20000 fv").FV(), 20000);
}

TEST(CalcEngine, PeriodsRoundHalvesToEven)
{
    struct Case {
        const char* keys;
        qint32 n;
    };
    const Case cases[] = {
        {"359.5 n", 360}, {"358.5 n", 358},      {"358.6 n", 359}, {"2147483647 n", 2147483647},
        {"0.5 n", 0},     {"29.9583 nx12", 359}, // 359.4996
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.keys).N(), c.n) << c.keys;
}

TEST(CalcEngine, ComputedRegisterKeepsFullPrecision)
{
    const CalcEngine e = run("c 100000 pv 360 n 6 i/12 cpt pmt");
    EXPECT_EQ(e.Display(), "-599.55");
    EXPECT_NEAR(e.PMT(), -599.5505251527569, 1e-9);
    EXPECT_DOUBLE_EQ(e.Accumulator(), e.PMT());
    EXPECT_EQ(e.PendingOp(), "pmt");
    EXPECT_FALSE(e.CptMode());
}

TEST(CalcEngine, FailedFinancialKeyKeepsTheState)
{
    // Zero periods: no payment. The registers, accumulator and pending key stay.
    CalcEngine e = run("c 100000 pv");
    e.HandleKey("cpt");
    e.HandleKey("pmt");
    EXPECT_EQ(e.Display(), "error");
    EXPECT_DOUBLE_EQ(e.PMT(), 0);
    EXPECT_DOUBLE_EQ(e.PV(), 100000);
    EXPECT_DOUBLE_EQ(e.Accumulator(), 100000);
    EXPECT_EQ(e.PendingOp(), "pv");
    EXPECT_FALSE(e.CptMode());

    // A whole number beyond 32 bits.
    e = run("360 n 3000000000 n");
    EXPECT_EQ(e.Display(), "error");
    EXPECT_EQ(e.N(), 360);
    EXPECT_DOUBLE_EQ(e.Accumulator(), 360);

    // No rate solves: the rate register stays as it was.
    e = run("c 7 i 100 pv 10 pmt 100 fv 10 n cpt i");
    EXPECT_EQ(e.Display(), "error");
    EXPECT_DOUBLE_EQ(e.I(), 0.07);
    EXPECT_DOUBLE_EQ(e.Accumulator(), 10);
    EXPECT_EQ(e.PendingOp(), "n");
}

TEST(CalcEngine, ConversionKeysComputeNothing)
{
    // Their buttons are disabled in CPT mode; the dispatcher still ignores them there.
    for (const char* tag : {"nx12", "i/12"}) {
        CalcEngine e = run("12 n 5 +");
        e.HandleKey("cpt");
        e.HandleKey(tag);
        EXPECT_EQ(e.Display(), "5") << tag;
        EXPECT_EQ(e.N(), 12) << tag;
        EXPECT_EQ(e.PendingOp(), "+") << tag;
        EXPECT_FALSE(e.CptMode()) << tag;
    }
}

TEST(CalcEngine, ClearKeepsMemoryAndClearsRegisters)
{
    const CalcEngine e = run("5 m+ 1 pv 2 fv 3 n 4 i 5 pmt 7 + c");
    EXPECT_DOUBLE_EQ(e.Memory(), 5);
    EXPECT_EQ(e.MemoryIndicator(), "M");
    EXPECT_EQ(e.PV(), 0);
    EXPECT_EQ(e.FV(), 0);
    EXPECT_EQ(e.N(), 0);
    EXPECT_EQ(e.I(), 0);
    EXPECT_EQ(e.PMT(), 0);
    EXPECT_EQ(e.Accumulator(), 0);
    EXPECT_TRUE(e.PendingOp().isEmpty());
    EXPECT_EQ(e.Display(), "0.00");
}

TEST(CalcEngine, SignChangeLeavesThePendingLeftOperand)
{
    CalcEngine e = run("2 + 3 +/-");
    EXPECT_EQ(e.Display(), "-3");
    EXPECT_DOUBLE_EQ(e.Accumulator(), 2);
    EXPECT_FALSE(e.NewEntry()); // still entering: 5 more makes -35
    e.HandleKey("5");
    EXPECT_EQ(e.Display(), "-35");

    // With nothing pending the displayed number is the result, and the accumulator follows it.
    e = run("2 + 3 = +/-");
    EXPECT_DOUBLE_EQ(e.Accumulator(), -5);
    e.HandleKey("=");
    EXPECT_EQ(e.Display(), "-5");
}

TEST(CalcEngine, OverflowShowsError)
{
    CalcEngine e = run("9 . 9");
    for (int k = 0; k < 20; ++k) // 9.9^2^20 is far beyond a double
        for (const char* tag : {"*", "="})
            e.HandleKey(tag);
    EXPECT_EQ(e.Display(), "error");
    EXPECT_TRUE(std::isfinite(e.Accumulator()));
}
