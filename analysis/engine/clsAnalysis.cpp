#include "clsAnalysis.h"

#include "AllProg.h"
#include "Broadcast.h"
#include "CheckedMoney.h"
#include "Configuration.h"
#include "Database.h"
#include "Financial.h"
#include "Format.h"
#include "GridTarget.h"
#include "RecordTypes.h"

#include <cmath>

namespace {
Currency units(qint64 whole)
{
    return Currency::fromUnits(whole);
}

// A typed amount: its absolute value, unconvertible text 0, above the limit the limit.
Currency readAmount(const QString& text, qint64 limitUnits)
{
    const Currency value = Currency::parse(text).value_or(Currency()).abs();
    return value > units(limitUnits) ? units(limitUnits) : value;
}

float clampRate(double value, double low, double high)
{
    if (std::isnan(value))
        return 0;
    return static_cast<float>(value < low ? low : (value > high ? high : value));
}

// The absolute leading number of a text, at most high.
float readRate(const QString& text, double high)
{
    return clampRate(std::fabs(LeadingNumber(text)), 0, high);
}

int readTerm(const QString& text, int high)
{
    const double value = std::fabs(LeadingNumber(text));
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    return rounded > high ? high : static_cast<int>(rounded);
}

double dbl(Currency value)
{
    return value.toDouble();
}

// Money from a money value times a rate given as a percentage.
Currency percentOf(Currency base, float percent)
{
    return Checked::moneyFrom(dbl(base) * (static_cast<double>(percent) * 0.01));
}

// A single-precision rate as the double that the single stands for (6.1, not 6.09999990463257),
// for the stored row and its text; it reads back as the same single.
double storedSingle(float value)
{
    return QString::number(value, 'g', 7).toDouble();
}

QString singleText(float value)
{
    return FormatGeneral(storedSingle(value));
}

Currency grown(Currency previous, float percent)
{
    return Checked::add(previous, percentOf(previous, percent));
}
} // namespace

bool clsAnalysis::ReCalc()
{
    try {
        calculate();
        return true;
    } catch (const CalcError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

void clsAnalysis::calculate()
{
    using namespace Checked;
    DownPaymentAmount = moneyFrom(dbl(PurchPrice) * (static_cast<double>(DownPayment) / 100));
    CashRequired = add(DownPaymentAmount, RehabCosts);
    MtgPV[0] = sub(PurchPrice, add(DownPaymentAmount, MtgPV[1]));
    Basis = add(PurchPrice, RehabCosts);

    for (int k = 0; k < 3; ++k) {
        if (MtgPV[k].isZero() || MtgT[k] == 0 || MtgI[k] < 0) {
            MtgPmt[k] = Currency();
            continue;
        }
        const int periods = int16(MtgT[k] * 12.0);
        const auto payment = Financial::Pmt(static_cast<double>(MtgI[k]) / 1200, periods, dbl(MtgPV[k]));
        if (!payment)
            throw CalcError("no annuity payment");
        MtgPmt[k] = -moneyFrom(*payment);
    }

    Currency gross = add(times(IncOtherVac, 12), times(IncRent, 12));
    gross = sub(gross, moneyFrom(dbl(gross) * (static_cast<double>(VacancyRate) * 0.01)));
    FirstYearGross = add(gross, times(IncOtherNonVac, 12));

    Currency expenses = ExpAdvertising;
    for (Currency e : {ExpInsurance, ExpRepairs, ExpUtils, ExpTaxes, Exp1, Exp2, Exp3, Exp4})
        expenses = add(expenses, e);
    FirstYearExpenses = add(expenses, moneyFrom(dbl(FirstYearGross) * (static_cast<double>(MgmtFee) * 0.01)));

    if (HoldingTerm < 0)
        throw CalcError("negative holding term"); // only a stored row can hold one
    if (HoldingTerm == 0) {
        m_holdData = false;
        HoldingIncome = Currency();
        Holding.clear();
    } else {
        m_holdData = true;
        QVector<HoldingYear> table(HoldingTerm);
        HoldingYear& first = table[0];
        first.PotentialRent = times(IncRent, 12);
        first.GrossIncome = FirstYearGross;
        first.Expenses = FirstYearExpenses;
        first.NetIncome = sub(first.GrossIncome, first.Expenses);
        first.MortgagePayments = times(add(add(MtgPmt[0], MtgPmt[1]), MtgPmt[2]), 12);
        first.CashFlow = sub(first.NetIncome, first.MortgagePayments);
        Currency income = first.CashFlow;
        for (int y = 2; y <= HoldingTerm; ++y) {
            const HoldingYear& prev = table[y - 2];
            HoldingYear& year = table[y - 1];
            year.PotentialRent = grown(prev.PotentialRent, RentIncEscalator);
            year.GrossIncome = grown(prev.GrossIncome, RentIncEscalator);
            year.Expenses = grown(prev.Expenses, ExpEscalator);
            year.NetIncome = sub(year.GrossIncome, year.Expenses);
            for (int k = 0; k < 3; ++k) {
                if (y <= MtgT[k])
                    year.MortgagePayments = add(year.MortgagePayments, times(MtgPmt[k], 12));
            }
            year.CashFlow = sub(year.NetIncome, year.MortgagePayments);
            income = add(income, year.CashFlow);
        }
        Holding = table;
        HoldingIncome = income;
    }

    if (SaleByCAP) {
        if (SaleCAP == 0) {
            SalePrice = Currency();
        } else {
            const Currency net = HoldingTerm == 0
                                     ? sub(FirstYearGross, FirstYearExpenses)
                                     : sub(Holding.last().GrossIncome, Holding.last().Expenses);
            SalePrice = moneyFrom(dbl(net) / (static_cast<double>(SaleCAP) * 0.01));
        }
    }

    SaleCost = percentOf(SalePrice, SaleExpense);
    SaleNet = sub(SalePrice, SaleCost);
    SaleProfit = sub(SaleNet, Basis);
    TotalReturn = add(SaleProfit, HoldingIncome);

    if (CashRequired.isZero()) {
        InvestmentGrowth = 0;
        AnnualizedReturn = 0;
        return;
    }
    const double c = dbl(CashRequired);
    const double t = dbl(TotalReturn);
    InvestmentGrowth = single(t / c * 100);
    const double r = dbl(add(TotalReturn, CashRequired)) / c;
    if (HoldingTerm == 0)
        AnnualizedReturn = InvestmentGrowth;
    else if (r > 0)
        AnnualizedReturn = single((std::pow(r, 1.0 / HoldingTerm) - 1) * 100);
    else
        AnnualizedReturn = single((-std::pow(-r, 1.0 / HoldingTerm) - 1) * 100);
}

void clsAnalysis::ShowGrid(GridTarget& grd) const
{
    grd.setRedraw(false);
    grd.setCols(7);
    grd.setRows(HoldingTerm + 1);
    grd.setFixedRows(HoldingTerm + 1 > 1 ? 1 : 0);
    grd.setFixedCols(0);
    const QStringList headings = {QStringLiteral("Year #"),     QStringLiteral("Potential Rent"),
                                  QStringLiteral("Gross Income"), QStringLiteral("Expenses"),
                                  QStringLiteral("Net Income"), QStringLiteral("Mortgage Payments"),
                                  QStringLiteral("Cash Flow")};
    for (int c = 0; c < headings.size(); ++c)
        grd.setTextMatrix(0, c, headings.at(c));
    for (int y = 1; y <= HoldingTerm && y <= Holding.size(); ++y) {
        const HoldingYear& year = Holding.at(y - 1);
        grd.setTextMatrix(y, 0, QString::number(y));
        const Currency values[] = {year.PotentialRent, year.GrossIncome,      year.Expenses,
                                   year.NetIncome,     year.MortgagePayments, year.CashFlow};
        for (int c = 0; c < 6; ++c)
            grd.setTextMatrix(y, c + 1, Format(values[c], MoneyFormat));
    }
    grd.setRedraw(true);
}

void clsAnalysis::LoadDefaults()
{
    const ConfigurationRecordType& config = ConfigurationRecord;
    SaleExpense = config.CFASaleExpense;
    DownPayment = config.CFADownPayment;
    SaleCAP = config.CFASaleCAP;
    MgmtFee = config.CFAMgmtFee;
    ExpEscalator = config.CFAExpEscalator;
    RentIncEscalator = config.CFARentIncEscalator;
    VacancyRate = config.CFAVacancyRate;
}

void clsAnalysis::SaveDefaults() const
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral(
        "SELECT CFASaleExpense, CFADownPayment, CFASaleCAP, CFAMgmtFee, CFAExpEscalator, "
        "CFARentIncEscalator, CFAVacancyRate FROM Configuration"));
    if (rs && !rs->IsEOF()) {
        rs->setField(QStringLiteral("CFASaleExpense"), storedSingle(SaleExpense));
        rs->setField(QStringLiteral("CFADownPayment"), storedSingle(DownPayment));
        rs->setField(QStringLiteral("CFASaleCAP"), storedSingle(SaleCAP));
        rs->setField(QStringLiteral("CFAMgmtFee"), storedSingle(MgmtFee));
        rs->setField(QStringLiteral("CFAExpEscalator"), storedSingle(ExpEscalator));
        rs->setField(QStringLiteral("CFARentIncEscalator"), storedSingle(RentIncEscalator));
        rs->setField(QStringLiteral("CFAVacancyRate"), storedSingle(VacancyRate));
        rs->Update();
    }
    if (rs)
        rs->Close();
    BroadcastNotifyUpdate(dbType::Configuration, 1, 0);
}

QString clsAnalysis::MortgagesText() const
{
    QStringList entries;
    for (int k = 0; k < 3; ++k) {
        entries << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(MtgPV[k].toString(), singleText(MtgI[k]), QString::number(MtgT[k]),
                            QString::number(MtgOption[k]),
                            MtgFlag[k] ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return entries.join(QLatin1Char('|'));
}

void clsAnalysis::ReadMortgagesText(const QString& text)
{
    const QStringList entries = text.split(QLatin1Char('|'));
    for (int k = 0; k < 3 && k < entries.size(); ++k) {
        const QStringList parts = entries.at(k).split(QLatin1Char(':'));
        if (parts.size() > 0) {
            if (auto pv = Currency::parse(parts.at(0)))
                MtgPV[k] = *pv;
        }
        if (parts.size() > 1) {
            if (auto rate = ReadNumber(parts.at(1)); rate && std::fabs(*rate) <= 3.4e38)
                MtgI[k] = static_cast<float>(*rate);
        }
        if (parts.size() > 2) {
            if (auto term = ReadNumber(parts.at(2)); term && std::fabs(*term) <= 32767)
                MtgT[k] = static_cast<int>(RoundHalfEven(*term));
        }
        if (parts.size() > 3) {
            if (auto option = ReadNumber(parts.at(3)); option && std::fabs(*option) <= 32767)
                MtgOption[k] = static_cast<int>(RoundHalfEven(*option));
        }
        if (parts.size() > 4) {
            const QString flag = parts.at(4).trimmed();
            if (flag.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                MtgFlag[k] = true;
            else if (flag.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                MtgFlag[k] = false;
        }
    }
}

Currency* clsAnalysis::moneyMember(const QString& name)
{
    static const char* const names[] = {"PURCHPRICE", "REHABCOSTS", "SALEPRICE", "INCRENT", "INCOTHERVAC",
                                        "INCOTHERNONVAC", "EXPADVERTISING", "EXPINSURANCE", "EXPREPAIRS",
                                        "EXPTAXES", "EXPUTILS", "EXP1", "EXP2", "EXP3", "EXP4"};
    Currency* members[] = {&PurchPrice, &RehabCosts, &SalePrice, &IncRent, &IncOtherVac, &IncOtherNonVac,
                           &ExpAdvertising, &ExpInsurance, &ExpRepairs, &ExpTaxes, &ExpUtils,
                           &Exp1, &Exp2, &Exp3, &Exp4};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == QLatin1String(names[i]))
            return members[i];
    }
    return nullptr;
}

float* clsAnalysis::rateMember(const QString& name)
{
    static const char* const names[] = {"DOWNPAYMENT", "SALECAP", "SALEEXPENSE", "VACANCYRATE",
                                        "RENTINCESCALATOR", "OTHERINCESCALATOR", "EXPESCALATOR", "MGMTFEE"};
    float* members[] = {&DownPayment, &SaleCAP, &SaleExpense, &VacancyRate, &RentIncEscalator,
                        &OtherIncEscalator, &ExpEscalator, &MgmtFee};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == QLatin1String(names[i]))
            return members[i];
    }
    return nullptr;
}

void clsAnalysis::ReadRS(const Recordset& rs)
{
    const Field description = rs.field(QStringLiteral("Description"));
    if (description.isValid() && !description.isNull())
        Description = description.toString();
    const Field mortgages = rs.field(QStringLiteral("mortgages"));
    if (mortgages.isValid() && !mortgages.isNull())
        ReadMortgagesText(mortgages.toString());

    for (const FieldInfo& info : rs.fields()) {
        const Field field = rs.field(info.name);
        if (field.isNull())
            continue;
        const QString name = info.name.toUpper();
        if (Currency* money = moneyMember(name))
            *money = field.toCurrency();
        else if (float* rate = rateMember(name))
            *rate = static_cast<float>(field.toDouble());
        else if (name == QLatin1String("SALEBYCAP"))
            SaleByCAP = field.toBool();
        else if (name == QLatin1String("HOLDINGTERM"))
            HoldingTerm = ClampInt16(field.toDouble());
    }
}

bool clsAnalysis::WriteRS(Recordset& rs) const
{
    bool ok = true;
    auto set = [&](const char* name, const DbValue& value) {
        ok = rs.setField(QLatin1String(name), value) && ok;
    };
    set("Description", Description);
    set("Multi", false);
    set("Units", QString());
    set("mortgages", MortgagesText());
    set("PurchPrice", PurchPrice);
    set("DownPayment", storedSingle(DownPayment));
    set("RehabCosts", RehabCosts);
    set("SaleByCAP", SaleByCAP);
    set("SaleCAP", storedSingle(SaleCAP));
    set("SalePrice", SalePrice);
    set("HoldingTerm", HoldingTerm);
    set("SaleExpense", storedSingle(SaleExpense));
    set("VacancyRate", storedSingle(VacancyRate));
    set("RentIncEscalator", storedSingle(RentIncEscalator));
    set("OtherIncEscalator", storedSingle(OtherIncEscalator));
    set("ExpEscalator", storedSingle(ExpEscalator));
    set("IncRent", IncRent);
    set("IncOtherVac", IncOtherVac);
    set("IncOtherNonVac", IncOtherNonVac);
    set("MgmtFee", storedSingle(MgmtFee));
    set("ExpAdvertising", ExpAdvertising);
    set("ExpInsurance", ExpInsurance);
    set("ExpRepairs", ExpRepairs);
    set("ExpTaxes", ExpTaxes);
    set("ExpUtils", ExpUtils);
    set("Exp1", Exp1);
    set("Exp2", Exp2);
    set("Exp3", Exp3);
    set("Exp4", Exp4);
    return ok;
}

void clsAnalysis::ReadData(const TaggedControls& controls)
{
    for (const TaggedControl& c : controls) {
        if (c.tag.isEmpty())
            continue;
        const QString name = c.name();
        if (name == QLatin1String("DESCRIPTION"))
            Description = c.text;
        else if (name == QLatin1String("PURCHPRICE"))
            PurchPrice = readAmount(c.text, MaxPriceUnits);
        else if (name == QLatin1String("REHABCOSTS"))
            RehabCosts = readAmount(c.text, MaxPriceUnits);
        else if (name == QLatin1String("SALEPRICE"))
            SalePrice = readAmount(c.text, MaxPriceUnits);
        else if (name == QLatin1String("M1PV"))
            MtgPV[0] = readAmount(c.text, MaxPriceUnits);
        else if (name == QLatin1String("M2PV"))
            MtgPV[1] = readAmount(c.text, MaxPriceUnits);
        else if (name == QLatin1String("DOWNPAYMENT"))
            DownPayment = readRate(c.text, 100);
        else if (name == QLatin1String("VACANCYRATE"))
            VacancyRate = readRate(c.text, 100);
        else if (name == QLatin1String("M1I"))
            MtgI[0] = readRate(c.text, 30);
        else if (name == QLatin1String("M2I"))
            MtgI[1] = readRate(c.text, 30);
        else if (name == QLatin1String("SALECAP"))
            SaleCAP = readRate(c.text, 30);
        else if (name == QLatin1String("SALEEXPENSE"))
            SaleExpense = readRate(c.text, 30);
        else if (name == QLatin1String("MGMTFEE"))
            MgmtFee = readRate(c.text, 50);
        else if (name == QLatin1String("RENTINCESCALATOR"))
            RentIncEscalator = clampRate(LeadingNumber(c.text), -20, 20);
        else if (name == QLatin1String("EXPESCALATOR"))
            ExpEscalator = clampRate(LeadingNumber(c.text), -20, 20);
        else if (name == QLatin1String("M1T"))
            MtgT[0] = readTerm(c.text, 1000);
        else if (name == QLatin1String("M2T"))
            MtgT[1] = readTerm(c.text, 1000);
        else if (name == QLatin1String("HOLDINGTERM"))
            HoldingTerm = readTerm(c.text, 99);
        else if (name == QLatin1String("SALEBYCAP"))
            SaleByCAP = c.value == 1;
        else if (Currency* money = moneyMember(name); money && name != QLatin1String("INCOTHERVAC") &&
                                                       name != QLatin1String("INCOTHERNONVAC"))
            *money = readAmount(c.text, MaxAmountUnits);
    }
}

void clsAnalysis::WriteData(TaggedControls& controls) const
{
    QString pattern;
    for (TaggedControl& c : controls) {
        if (c.tag.isEmpty())
            continue;
        if (const QString p = TagKindPattern(c.kind()); !p.isEmpty())
            pattern = p;
        const QString name = c.name();
        auto money = [&](Currency v) { c.text = Format(v, pattern); };
        auto number = [&](double v) { c.text = Format(v, pattern); };
        if (name == QLatin1String("DESCRIPTION"))
            c.text = Description;
        else if (name == QLatin1String("SALEBYCAP"))
            c.value = SaleByCAP ? 1 : 0;
        else if (name == QLatin1String("DOWNPAYMENTAMOUNT"))
            money(DownPaymentAmount);
        else if (name == QLatin1String("CASHREQUIRED"))
            money(CashRequired);
        else if (name == QLatin1String("BASIS"))
            money(Basis);
        else if (name == QLatin1String("M1PV") || name == QLatin1String("M2PV"))
            money(MtgPV[name.at(1).digitValue() - 1]);
        else if (name == QLatin1String("M1PMT") || name == QLatin1String("M2PMT"))
            money(MtgPmt[name.at(1).digitValue() - 1]);
        else if (name == QLatin1String("M1I") || name == QLatin1String("M2I"))
            number(MtgI[name.at(1).digitValue() - 1]);
        else if (name == QLatin1String("M1T") || name == QLatin1String("M2T"))
            number(MtgT[name.at(1).digitValue() - 1]);
        else if (name == QLatin1String("HOLDINGTERM"))
            number(HoldingTerm);
        else if (name == QLatin1String("SALECOST"))
            money(SaleCost);
        else if (name == QLatin1String("SALENET"))
            money(SaleNet);
        else if (name == QLatin1String("SALEPROFIT"))
            money(SaleProfit);
        else if (name == QLatin1String("HOLDINGINCOME"))
            money(HoldingIncome);
        else if (name == QLatin1String("TOTALRETURN"))
            money(TotalReturn);
        else if (name == QLatin1String("INVESTMENTGROWTH"))
            number(InvestmentGrowth);
        else if (name == QLatin1String("ANNUALIZEDRETURN"))
            number(AnnualizedReturn);
        else if (name == QLatin1String("OTHERINCESCALATOR") || name == QLatin1String("INCOTHERVAC") ||
                 name == QLatin1String("INCOTHERNONVAC"))
            continue; // no screen shows these
        else if (const float* rate = const_cast<clsAnalysis*>(this)->rateMember(name))
            number(*rate);
        else if (const Currency* value = const_cast<clsAnalysis*>(this)->moneyMember(name))
            money(*value);
    }
}
