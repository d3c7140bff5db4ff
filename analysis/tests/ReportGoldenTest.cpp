// The scratch report definitions of both analyses, byte for byte against files checked by hand.
#include "Configuration.h"
#include "Globals.h"
#include "ReportWriter.h"
#include "TestMoney.h"
#include "clsAnalysis.h"
#include "clsDiscNote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScratchReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppPathForTests(m_dir.path());
        m_config = ConfigurationRecord;
    }
    void TearDown() override
    {
        ConfigurationRecord = m_config;
        SetAppPathForTests(QString());
    }
    static QByteArray golden(const char* name)
    {
        return readFile(QStringLiteral(ANALYSIS_GOLDEN_DIR "/") + QLatin1String(name));
    }
    // Saves what was written beside the build for a failing comparison to be looked at.
    static void expectGolden(const char* name)
    {
        const QByteArray written = readFile(ScratchReportPath());
        const QByteArray expected = golden(name);
        ASSERT_FALSE(expected.isEmpty()) << name;
        if (written != expected) {
            QFile out(QDir::temp().filePath(QLatin1String(name)));
            if (out.open(QIODevice::WriteOnly))
                out.write(written);
            ADD_FAILURE() << name << " differs; written copy in " << out.fileName().toStdString();
        }
    }

private:
    QTemporaryDir m_dir;
    ConfigurationRecordType m_config;
};

clsAnalysis sampleAnalysis()
{
    clsAnalysis a;
    a.PurchPrice = money("100000");
    a.DownPayment = 10;
    a.RehabCosts = money("0.5");
    a.MtgI[0] = 6;
    a.MtgT[0] = 30;
    a.MtgPV[1] = money("5000");
    a.MtgI[1] = 6.5;
    a.MtgT[1] = 2;
    a.IncRent = money("700");
    a.VacancyRate = 5;
    a.MgmtFee = 8;
    a.RentIncEscalator = 3;
    a.ExpEscalator = 2.5;
    a.ExpInsurance = money("600");
    a.ExpTaxes = money("1800");
    a.Exp2 = money("120");
    a.HoldingTerm = 3;
    a.SaleByCAP = true;
    a.SaleCAP = 9;
    a.SaleExpense = 6;
    return a;
}

clsDiscNote sampleNote()
{
    clsDiscNote n;
    n.PropValue = 120000;
    n.MortBal = 30000;
    n.CreditScore = 680;
    n.OnTime = 24;
    n.BalanceOwed = 100000;
    n.IntCharged = 8;
    n.PmtRemaining = 6;
    n.PmtAmount = 733.76;
    n.DesiredReturn = 20;
    return n;
}
} // namespace

TEST_F(ScratchReport, CashFlowAnalysis)
{
    ConfigurationRecord.CFAExp1 = "Lawn";
    ConfigurationRecord.CFAExp2 = "Snow";
    ConfigurationRecord.CFAExp3 = "Pest";
    ConfigurationRecord.CFAExp4 = "Other";
    clsAnalysis a = sampleAnalysis();
    ASSERT_TRUE(a.ReCalc());
    ASSERT_LT(a.Holding.at(0).CashFlow, Currency());
    EXPECT_TRUE(a.PrintAnalysis());
    expectGolden("CashFlowAnalysis.txt");

    // A holding term of 0: the holding table has its header row only; a second print replaces
    // the first.
    a.HoldingTerm = 0;
    ASSERT_TRUE(a.ReCalc());
    EXPECT_TRUE(a.PrintAnalysis());
    const QString text = QString::fromUtf8(readFile(ScratchReportPath()));
    EXPECT_TRUE(text.contains("Append=Year|Potential Income|Gross Income|Expenses|Net Income|Debt Service|Cash Flow\r\n"
                              "TableFormat=8%|>15%|>15%|>15%|>15%|>15%|>15%\r\n"));
}

TEST_F(ScratchReport, NotePurchaseWithAndWithoutAmortization)
{
    clsDiscNote n = sampleNote();
    ASSERT_TRUE(n.ReCalc());
    n.PrintNote(true);
    expectGolden("NotePurchaseAmortization.txt");
    n.PrintNote(false);
    expectGolden("NotePurchase.txt");

    // 0.4 payments: the heading and the table header, no month.
    n.PmtRemaining = 0.4;
    ASSERT_TRUE(n.ReCalc());
    n.PrintNote(true);
    const QString text = QString::fromUtf8(readFile(ScratchReportPath()));
    EXPECT_TRUE(text.contains("Append=Month|Orig Balance|Old PPmt|Old IPmt|New Balance|New PPmt|New Ipmt|PV Diff\r\n"
                              "TableFormat=8%|>15%|>10%|>10%|>15%|>10%|>10%|>20%\r\n"));
}

TEST_F(ScratchReport, UnwritableReportsFolderFailsWithItsReason)
{
    // A file where the Reports folder should be.
    QDir(AppPath).rmdir("Reports");
    QFile blocker(AppPath + "Reports");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    clsDiscNote n = sampleNote();
    ASSERT_TRUE(n.ReCalc());
    QString why;
    EXPECT_FALSE(n.PrintNote(true, &why));
    EXPECT_FALSE(why.isEmpty());
}
