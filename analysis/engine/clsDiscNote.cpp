#include "clsDiscNote.h"

#include "AllProg.h"
#include "AnalysisPrint.h"
#include "Broadcast.h"
#include "ChartTarget.h"
#include "CheckedMoney.h"
#include "Configuration.h"
#include "Database.h"
#include "Financial.h"
#include "Format.h"
#include "GridTarget.h"
#include "RecordTypes.h"

#include <cmath>

namespace {
double need(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        throw CalcError("invalid argument to a financial function");
    return *value;
}

enum class NoteValue { None, Money, Double, Weight, Text, Check };

struct Binding {
    const char* name;
    NoteValue kind;
};

const Binding Bindings[] = {
    {"DESCRIPTION", NoteValue::Text},     {"PROPVALUE", NoteValue::Money},    {"MORTBAL", NoteValue::Money},
    {"EQUITY", NoteValue::Money},         {"BALANCEOWED", NoteValue::Money},  {"PMTAMOUNT", NoteValue::Money},
    {"DISCOUNTPRICE", NoteValue::Money},  {"EQUITYPCT", NoteValue::Double},   {"SCORE", NoteValue::Double},
    {"CREDITSCORE", NoteValue::Double},   {"ONTIME", NoteValue::Double},      {"INTCHARGED", NoteValue::Double},
    {"PMTREMAINING", NoteValue::Double},  {"DESIREDRETURN", NoteValue::Double},
    {"CREDITWEIGHT", NoteValue::Weight},  {"EQUITYWEIGHT", NoteValue::Weight}, {"ONTIMEWEIGHT", NoteValue::Weight},
    {"USETABLE", NoteValue::Check},
};

NoteValue kindOf(const QString& name)
{
    for (const Binding& b : Bindings) {
        if (name == QLatin1String(b.name))
            return b.kind;
    }
    return NoteValue::None;
}

// The 17 stored fields: the description, the doubles and the weights.
const char* const DoubleFields[] = {"PropValue", "MortBal", "Equity", "EquityPct", "Score", "CreditScore",
                                    "OnTime", "BalanceOwed", "IntCharged", "PmtRemaining", "PmtAmount",
                                    "DesiredReturn", "DiscountPrice"};
const char* const WeightFields[] = {"CreditWeight", "EquityWeight", "OnTimeWeight"};
} // namespace

clsDiscNote::clsDiscNote()
{
    LoadDefaults(false);
}

int clsDiscNote::Months() const
{
    return ClampInt16(PmtRemaining);
}

bool clsDiscNote::ReCalc()
{
    try {
        calculate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void clsDiscNote::calculate()
{
    using Checked::finite;
    Equity = finite(PropValue - (BalanceOwed + MortBal));
    EquityPct = PropValue == 0 ? 0 : finite(Equity / PropValue * 100);
    Score = finite(OnTimeWeight * OnTime + CreditWeight * CreditScore + EquityWeight * EquityPct);
    if (UseTable) {
        DesiredReturn = 100;
        for (const ScoreTableEntry& entry : ScoreTable) {
            if (Score >= entry.MinScore)
                DesiredReturn = entry.RequiredReturn;
        }
    }
    const double price =
        Checked::moneyFrom(-need(Financial::PV(DesiredReturn * 0.01 / 12, PmtRemaining, PmtAmount))).toDouble();
    DiscountPrice = BalanceOwed < price ? BalanceOwed : price;

    const int n = Checked::int16(PmtRemaining);
    if (n < 1) {
        m_valid = false;
        return;
    }
    Schedule = QVector<NoteScheduleRow>(n);
    const double oldRate = IntCharged / 12 * 0.01;
    const double newRate = DesiredReturn / 12 * 0.01;
    Schedule[0].NewBal = DiscountPrice;
    Schedule[0].OldBal = BalanceOwed;
    for (int k = 1; k <= n; ++k) {
        NoteScheduleRow& row = Schedule[k - 1];
        row.NewIPmt = need(Financial::IPmt(newRate, k, n, -DiscountPrice));
        row.OldIPmt = need(Financial::IPmt(oldRate, k, n, -BalanceOwed));
        row.NewPPmt = need(Financial::PPmt(newRate, k, n, -DiscountPrice));
        row.OldPPmt = need(Financial::PPmt(oldRate, k, n, -BalanceOwed));
        row.PVDiff = row.OldBal - row.NewBal;
        if (k < n) {
            Schedule[k].NewBal = row.NewBal - row.NewPPmt;
            Schedule[k].OldBal = row.OldBal - row.OldPPmt;
        }
    }
    m_valid = true;
}

void ChartPointStep(int& Points, int& Step, int N)
{
    if (N < 35) {
        Points = N;
        Step = 1;
        return;
    }
    Step = N / 35;
    Points = 36;
    int best = N % 35;
    for (int d = 34; d >= 20; --d) {
        if (N % d < best) {
            Step = N / d;
            Points = d + 1;
            best = N % d;
        }
    }
}

void clsDiscNote::ShowChart(ChartTarget& cht) const
{
    const int n = Months();
    if (PmtRemaining < 1 || n < 1 || Schedule.size() < n) {
        // The placeholder: a single series rising and falling.
        QVector<ChartRow> rows;
        for (int i = 1; i <= 20; ++i)
            rows.append({QString::number(i), {double(i <= 10 ? i : 21 - i)}});
        cht.setChartData(rows);
        cht.setLegendText(1, QStringLiteral("No Valid Data"));
        return;
    }
    int points = 0;
    int step = 0;
    ChartPointStep(points, step, n);
    QVector<ChartRow> rows;
    int m = 1;
    for (int i = 1; i <= points; ++i) {
        const NoteScheduleRow& row = Schedule.at(m - 1);
        rows.append({QStringLiteral("Month ") + QString::number(m), {row.NewBal, row.OldBal, row.PVDiff}});
        m += step;
        if (m > PmtRemaining || m > n)
            m = n;
    }
    cht.setChartData(rows);
    cht.setLegendText(1, QStringLiteral("New Balance"));
    cht.setLegendText(2, QStringLiteral("Old Balance"));
    cht.setLegendText(3, QStringLiteral("Difference"));
}

void clsDiscNote::ShowGrid(GridTarget& grd, bool ColorAltCells) const
{
    const int n = m_valid ? std::min<int>(Months(), Schedule.size()) : 0;
    grd.setRedraw(false);
    grd.setRows(n + 1);
    grd.setCols(7);
    grd.setFixedCols(0);
    grd.setFixedRows(PmtRemaining > 1 ? 1 : 0);
    const QStringList headings = {QStringLiteral("Month #"),   QStringLiteral("Orig Balance"),
                                  QStringLiteral("Orig PPmt"), QStringLiteral("Orig IPmt"),
                                  QStringLiteral("New Balance"), QStringLiteral("New PPmt"),
                                  QStringLiteral("New Ipmt")};
    for (int c = 0; c < 7; ++c)
        grd.setTextMatrix(0, c, headings.at(c));
    for (int k = 1; k <= n; ++k) {
        const NoteScheduleRow& row = Schedule.at(k - 1);
        grd.setTextMatrix(k, 0, QString::number(k));
        const double values[] = {row.OldBal, row.OldPPmt, row.OldIPmt, row.NewBal, row.NewPPmt, row.NewIPmt};
        for (int c = 0; c < 6; ++c)
            grd.setTextMatrix(k, c + 1, Format(values[c], MoneyFormat));
        if (ColorAltCells && k % 2 == 1) {
            for (int c = 0; c < 7; ++c)
                grd.setCellBackColor(k, c, PaleGreen);
        }
    }
    grd.setRedraw(true);
}

void clsDiscNote::ReadRS(const Recordset& rs)
{
    const Field description = rs.field(QStringLiteral("Description"));
    if (description.isValid() && !description.isNull())
        Description = description.toString();
    double* doubles[] = {&PropValue, &MortBal,    &Equity,    &EquityPct,     &Score,
                         &CreditScore, &OnTime,   &BalanceOwed, &IntCharged, &PmtRemaining,
                         &PmtAmount,   &DesiredReturn, &DiscountPrice};
    for (size_t i = 0; i < std::size(DoubleFields); ++i) {
        const Field f = rs.field(QLatin1String(DoubleFields[i]));
        if (f.isValid() && !f.isNull())
            *doubles[i] = f.toDouble();
    }
    int* weights[] = {&CreditWeight, &EquityWeight, &OnTimeWeight};
    for (size_t i = 0; i < std::size(WeightFields); ++i) {
        const Field f = rs.field(QLatin1String(WeightFields[i]));
        if (f.isValid() && !f.isNull())
            *weights[i] = ClampInt16(f.toDouble());
    }
}

bool clsDiscNote::WriteRS(Recordset& rs) const
{
    bool ok = rs.setField(QStringLiteral("Description"), Description);
    const double doubles[] = {PropValue, MortBal,    Equity,     EquityPct,    Score,     CreditScore, OnTime,
                              BalanceOwed, IntCharged, PmtRemaining, PmtAmount, DesiredReturn, DiscountPrice};
    for (size_t i = 0; i < std::size(DoubleFields); ++i)
        ok = rs.setField(QLatin1String(DoubleFields[i]), doubles[i]) && ok;
    const int weights[] = {CreditWeight, EquityWeight, OnTimeWeight};
    for (size_t i = 0; i < std::size(WeightFields); ++i)
        ok = rs.setField(QLatin1String(WeightFields[i]), weights[i]) && ok;
    return ok;
}

void clsDiscNote::WriteData(TaggedControls& controls) const
{
    for (TaggedControl& c : controls) {
        const QString name = c.name();
        const QString pattern = TagKindPattern(c.kind());
        auto show = [&](double value) { c.text = pattern.isEmpty() ? FormatGeneral(value) : Format(value, pattern); };
        switch (kindOf(name)) {
        case NoteValue::None:
            break;
        case NoteValue::Text:
            c.text = Description;
            break;
        case NoteValue::Check:
            c.value = UseTable ? 1 : 0;
            break;
        case NoteValue::Weight:
            show(name == QLatin1String("CREDITWEIGHT") ? CreditWeight
                 : name == QLatin1String("EQUITYWEIGHT") ? EquityWeight : OnTimeWeight);
            break;
        case NoteValue::Money:
        case NoteValue::Double: {
            const double* value = const_cast<clsDiscNote*>(this)->doubleValue(name);
            if (value)
                show(*value);
            break;
        }
        }
    }
}

void clsDiscNote::ReadData(const TaggedControls& controls)
{
    for (const TaggedControl& c : controls) {
        const QString name = c.name();
        switch (kindOf(name)) {
        case NoteValue::None:
            break;
        case NoteValue::Text:
            Description = c.text;
            break;
        case NoteValue::Check:
            UseTable = c.value == 1;
            break;
        case NoteValue::Weight: {
            // A weight beyond 16 bits is held at the nearest end of the range.
            const int weight = ClampInt16(LeadingNumber(c.text));
            (name == QLatin1String("CREDITWEIGHT") ? CreditWeight
             : name == QLatin1String("EQUITYWEIGHT") ? EquityWeight : OnTimeWeight) = weight;
            break;
        }
        case NoteValue::Money:
            *doubleValue(name) = Currency::parse(c.text).value_or(Currency()).toDouble();
            break;
        case NoteValue::Double:
            if (name != QLatin1String("SCORE"))
                *doubleValue(name) = LeadingNumber(c.text);
            break;
        }
    }
}

double* clsDiscNote::doubleValue(const QString& name)
{
    double* values[] = {&PropValue, &MortBal,    &Equity,    &EquityPct,     &Score,
                        &CreditScore, &OnTime,   &BalanceOwed, &IntCharged, &PmtRemaining,
                        &PmtAmount,   &DesiredReturn, &DiscountPrice};
    for (size_t i = 0; i < std::size(DoubleFields); ++i) {
        if (name == QString::fromLatin1(DoubleFields[i]).toUpper())
            return values[i];
    }
    return nullptr;
}

ScoreTableView clsDiscNote::ScoreTableShow() const
{
    ScoreTableView view;
    view.headers = {QStringLiteral("Minimum Score"), QStringLiteral("Required Return")};
    for (const ScoreTableEntry& entry : ScoreTable)
        view.rows.append({Format(entry.MinScore, QStringLiteral("#")), Format(entry.RequiredReturn, QStringLiteral("#.00"))});
    return view;
}

void clsDiscNote::ScoreTableAdd(float MinScore, float RequiredReturn)
{
    // A minimum score beyond 16 bits is held at the nearest end of the range.
    ScoreTable.append({ClampInt16(MinScore), static_cast<double>(RequiredReturn)});
    SortScoreTable();
}

void clsDiscNote::SortScoreTable()
{
    if (ScoreTable.size() < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < ScoreTable.size(); ++i) {
            if (ScoreTable.at(i).MinScore > ScoreTable.at(i + 1).MinScore) {
                ScoreTable.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}

void clsDiscNote::ScoreTableRemove(int Index)
{
    if (Index >= 1 && Index <= ScoreTable.size())
        ScoreTable.removeAt(Index - 1);
}

QString clsDiscNote::ScoreTableText() const
{
    if (ScoreTable.isEmpty())
        return QStringLiteral("-");
    QStringList entries;
    for (const ScoreTableEntry& entry : ScoreTable)
        entries << QString::number(entry.MinScore) + QLatin1Char(':') + FormatGeneral(entry.RequiredReturn);
    return entries.join(QLatin1Char('|'));
}

QList<ScoreTableEntry> clsDiscNote::ParseScoreTable(const QString& text)
{
    QList<ScoreTableEntry> table;
    if (text.trimmed() == QLatin1String("-"))
        return table;
    for (const QString& piece : text.split(QLatin1Char('|'))) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        const auto minScore = ReadNumber(parts.at(0));
        const auto required = ReadNumber(parts.at(1));
        if (!minScore || !required || RoundHalfEven(*minScore) < -32768 || RoundHalfEven(*minScore) > 32767)
            continue;
        table.append({static_cast<int>(RoundHalfEven(*minScore)), *required});
    }
    if (table.isEmpty())
        return ParseScoreTable(FactoryScoreTable);
    return table;
}

void clsDiscNote::LoadDefaults(bool ResetAll)
{
    ConfigurationRecordType& config = ConfigurationRecord;
    if (ResetAll) {
        config.NoteCreditWeight = 1;
        config.NoteOnTimeWeight = 10;
        config.NoteEquityWeight = 10;
        config.NoteScoreTable = FactoryScoreTable;
    }
    ScoreTable = ParseScoreTable(config.NoteScoreTable);
    CreditWeight = ClampInt16(config.NoteCreditWeight);
    EquityWeight = ClampInt16(config.NoteEquityWeight);
    OnTimeWeight = ClampInt16(config.NoteOnTimeWeight);
}

void clsDiscNote::SaveDefaults() const
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral(
        "SELECT NoteScoretable, NoteCreditWeight, NoteEquityWeight, NoteOnTimeWeight FROM Configuration"));
    if (rs && !rs->IsEOF()) {
        rs->setField(QStringLiteral("NoteScoreTable"), ScoreTableText());
        rs->setField(QStringLiteral("NoteCreditWeight"), CreditWeight);
        rs->setField(QStringLiteral("NoteEquityWeight"), EquityWeight);
        rs->setField(QStringLiteral("NoteOnTimeWeight"), OnTimeWeight);
        rs->Update();
    }
    if (rs)
        rs->Close();
    BroadcastNotifyUpdate(dbType::Configuration, 1, 0);
}

std::optional<double> clsDiscNote::PayoffBalance(double yearlyRate, double payments, double payment)
{
    if (payments == 0 || payment == 0)
        return 0.0;
    const auto pv = Financial::PV(yearlyRate / 12 * 0.01, payments, payment);
    if (!pv || !std::isfinite(*pv))
        return std::nullopt;
    return -*pv;
}

std::optional<double> clsDiscNote::PaymentsNeeded(double balance, double yearlyRate, double payment)
{
    if (balance == 0 || payment == 0)
        return 0.0;
    const auto n = Financial::NPer(yearlyRate / 12 * 0.01, payment, -balance);
    if (!n || !std::isfinite(*n) || *n < 0)
        return std::nullopt;
    return *n;
}

bool clsDiscNote::PrintNote(bool IncludeAmortization, QString* why) const
{
    return WriteScratchDefinition(ReportLines(IncludeAmortization), why);
}
