// The mortgage screen's chart, view settings and pages, the chart control's types, the adjustment
// dialog on its own, and pictures of every page.
#include "MortgageScreenFixture.h"

#include "ChartControl.h"
#include "FlexGrid.h"
#include "WindowPositions.h"

#include <QAbstractSeries>
#include <QAction>
#include <QChart>
#include <QDir>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

namespace {

TEST_F(MortgageScreenTest, ChartShowsOneRowPerYear)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    auto* chart = child<ChartControl>(screen, "chtMtg");
    const QVector<ChartRow>& rows = chart->ChartData();
    ASSERT_EQ(rows.size(), 30);
    const clsMortgage& m = screen->Mtg();
    EXPECT_EQ(rows[0].label, "Year 1");
    EXPECT_DOUBLE_EQ(rows[0].values[0], 100000);
    EXPECT_DOUBLE_EQ(rows[0].values[1], m.GetPriTTD(1));
    for (int y = 2; y <= 30; ++y) {
        EXPECT_EQ(rows[y - 1].label, QStringLiteral("Year %1").arg(y));
        EXPECT_DOUBLE_EQ(rows[y - 1].values[0], m.GetPV((y - 1) * 12)) << y;
        EXPECT_DOUBLE_EQ(rows[y - 1].values[2], m.GetIntTTD((y - 1) * 12)) << y;
    }
    EXPECT_EQ(chart->LegendText(1), "Balance");
    EXPECT_EQ(chart->LegendText(2), "Principle TTD");
    EXPECT_EQ(chart->LegendText(3), "Interest TTD");
    EXPECT_EQ(chart->ValueAxisFormat(1), "#,###");
    EXPECT_EQ(chart->ValueAxisFormat(2), "#,###");
    EXPECT_TRUE(chart->Redraw());

    // Six months make one year; 18 make two, 42 four (halves to even).
    click(screen, "optOrigPer_1");
    for (auto [term, years] : {std::pair{"6", 1}, std::pair{"18", 2}, std::pair{"42", 4}}) {
        type(screen, "txtOrig_2", term);
        EXPECT_EQ(chart->ChartData().size(), years) << term;
    }
}

TEST_F(MortgageScreenTest, ChartDrawsOnceForEachDataChange)
{
    ChartControl chart;
    const int before = chart.DrawCount();
    chart.SetRedraw(false);
    chart.setChartData({{"Year 1", {3, 2, 1}}, {"Year 2", {2, 2, 2}}});
    chart.setLegendText(1, "Balance");
    EXPECT_EQ(chart.DrawCount(), before);
    chart.SetRedraw(true);
    EXPECT_EQ(chart.DrawCount(), before + 1);
}

TEST(ChartControlTypes, EveryTypeNumberDrawsItsSeriesKind)
{
    using S = QAbstractSeries::SeriesType;
    struct Case {
        int type;
        QList<S> kinds;
    };
    const QList<Case> cases = {
        {0, {S::SeriesTypeBar}},
        {1, {S::SeriesTypeBar}},
        {2, {S::SeriesTypeLine, S::SeriesTypeLine, S::SeriesTypeLine}},
        {3, {S::SeriesTypeLine, S::SeriesTypeLine, S::SeriesTypeLine}},
        {4, {S::SeriesTypeArea, S::SeriesTypeArea, S::SeriesTypeArea}},
        {5, {S::SeriesTypeArea, S::SeriesTypeArea, S::SeriesTypeArea}},
        {6, {S::SeriesTypeLine, S::SeriesTypeLine, S::SeriesTypeLine}},
        {7, {S::SeriesTypeLine, S::SeriesTypeLine, S::SeriesTypeLine}},
        {8, {S::SeriesTypeBar, S::SeriesTypeLine, S::SeriesTypeLine}},
        {9, {S::SeriesTypeBar, S::SeriesTypeLine, S::SeriesTypeLine}},
        {14, {S::SeriesTypePie}},
        {11, {S::SeriesTypeBar}}, // not a type of ours: a flat bar chart
    };
    ChartControl chart;
    chart.setChartData({{"Year 1", {100, 10, 5}}, {"Year 2", {90, 20, 9}}, {"Year 3", {80, 30, 12}}});
    for (const Case& c : cases) {
        chart.SetChartType(c.type);
        QList<S> kinds;
        for (QAbstractSeries* s : chart.chart()->series())
            kinds << s->type();
        EXPECT_EQ(kinds, c.kinds) << c.type;
        // A pie has no axes; the others a category and a value axis.
        EXPECT_EQ(chart.chart()->axes().size(), c.type == 14 ? 0 : 2) << c.type;
    }
    // A step doubles each point so the line runs flat across its category.
    chart.SetChartType(ChartControl::Step2d);
    auto* step = qobject_cast<QLineSeries*>(chart.chart()->series().first());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->count(), 6);
    EXPECT_EQ(step->at(0).y(), step->at(1).y());
    // The type holds before any data too.
    ChartControl empty;
    empty.SetChartType(ChartControl::Pie2d);
    EXPECT_EQ(empty.ChartType(), 14);
    empty.SetBackdropColor(224, 224, 224);
    EXPECT_EQ(empty.BackdropColor(), QColor(224, 224, 224));
}

TEST_F(MortgageScreenTest, ViewSettingsAreKeptAcrossOpenings)
{
    frmMortgage* screen = open();
    auto action = [](QWidget* s, const char* name) { return s->findChild<QAction*>(name); };
    // Without stored settings: monthly detail only, the legend on, a flat bar chart.
    EXPECT_TRUE(action(screen, "mnuViewAmortDetail")->isChecked());
    EXPECT_FALSE(action(screen, "mnuViewAmortYTD")->isChecked());
    EXPECT_FALSE(action(screen, "mnuViewAmortCumulative")->isChecked());
    EXPECT_TRUE(action(screen, "mnuViewChartLegend")->isChecked());
    EXPECT_TRUE(action(screen, "mnuViewChartType_1")->isChecked());
    auto* chart = child<ChartControl>(screen, "chtMtg");
    EXPECT_EQ(chart->ChartType(), 1);
    EXPECT_TRUE(chart->chart()->legend()->isVisible());

    // Year to date switched on the General page: stored, and the chart stays shown.
    action(screen, "mnuViewAmortYTD")->trigger();
    EXPECT_TRUE(chart->isVisibleTo(screen));
    action(screen, "mnuViewChartLegend")->trigger();
    EXPECT_FALSE(chart->chart()->legend()->isVisible());
    action(screen, "mnuViewChartType_3")->trigger();
    EXPECT_EQ(chart->ChartType(), 3);
    EXPECT_FALSE(action(screen, "mnuViewChartType_1")->isChecked());
    EXPECT_TRUE(action(screen, "mnuViewChartType_3")->isChecked());
    child<QTabBar>(screen, "tab1")->setCurrentIndex(4);
    // No., Due, Rate, Pmt, Pmt Yr, Pri, Xtra Pri, Pri Yr, Int, Int Yr, Balance, Remaining, PPM.
    EXPECT_EQ(child<FlexGrid>(screen, "grdMtg")->Cols(), 13);
    action(screen, "mnuViewAmortDetail")->trigger();
    EXPECT_EQ(child<FlexGrid>(screen, "grdMtg")->Cols(), 9);
    delete screen;

    frmMortgage* again = open();
    EXPECT_FALSE(action(again, "mnuViewAmortDetail")->isChecked());
    EXPECT_TRUE(action(again, "mnuViewAmortYTD")->isChecked());
    EXPECT_FALSE(action(again, "mnuViewChartLegend")->isChecked());
    EXPECT_EQ(child<ChartControl>(again, "chtMtg")->ChartType(), 3);
    EXPECT_FALSE(child<ChartControl>(again, "chtMtg")->chart()->legend()->isVisible());
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\Mortgage", "ViewAmortYTD", ""), "True");
}

TEST_F(MortgageScreenTest, TabsShowTheirPages)
{
    frmMortgage* screen = open();
    auto* tabs = child<QTabBar>(screen, "tab1");
    const QStringList all = {"fraDetail", "fraOrig", "fraEscrow", "chtMtg", "ucMtgLog", "grdMtg", "ucFOB"};
    const QList<QStringList> shown = {{"fraDetail", "chtMtg"}, {"fraOrig", "chtMtg"}, {"fraEscrow", "chtMtg"},
                                      {"ucMtgLog"},           {"grdMtg"},            {"ucFOB"}};
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        for (const QString& name : all)
            EXPECT_EQ(child(screen, name)->isVisibleTo(screen), shown[t].contains(name)) << t << " " << name.toStdString();
    }
}

TEST_F(MortgageScreenTest, TheLeastSizeCountsOnePageNotTheThreeStacked)
{
    frmMortgage* screen = open();
    int stacked = 0;
    for (const char* page : {"fraDetail", "fraOrig", "fraEscrow"})
        stacked += child(screen, page)->sizeHint().height();
    EXPECT_LT(screen->minimumHeight(), stacked);
    EXPECT_GE(screen->width(), DesignSize(screen).width());
    EXPECT_GE(screen->height(), DesignSize(screen).height());
}

TEST_F(MortgageScreenTest, PicturesOfEveryPage)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    auto* tabs = child<QTabBar>(screen, "tab1");
    const QString folder = QDir::tempPath() + "/mortgage-screens";
    QDir().mkpath(folder);
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral("%1/frmMortgage_%2.png").arg(folder).arg(t)));
    }
    auto* chart = child<ChartControl>(screen, "chtMtg");
    tabs->setCurrentIndex(0);
    for (int type : {0, 2, 4, 6, 8, 14}) {
        chart->SetChartType(type);
        // The chart drops the items of its old series and axes later, as the event loop would.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(chart->grab().save(QStringLiteral("%1/chtMtg_%2.png").arg(folder).arg(type)));
    }
    whenAdjustDialogShows([folder](frmMortgageAdjust* d) {
        d->grab().save(folder + "/frmMortgageAdjust.png");
        d->close();
    });
    frmMortgageAdjust dialog;
    dialog.SetupInt(5, 13);
    EXPECT_FALSE(dialog.Changed);
}

// The adjustment dialog: what the caller reads back after each way of ending it.
struct AdjustCase {
    const char* name;
    const char* rate;   // typed into the rate box; nullptr types nothing
    const char* period; // typed into the period box; nullptr types nothing
    const char* button; // the button pressed; nullptr closes the window by its frame
    bool changed;
    double newRate;
    int newPeriod;
    QStringList problems; // listed when the dialog refused the values (then it is cancelled)
};

class AdjustDialog : public MortgageScreenTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustDialog, HandsBackOnlyConfirmedValues)
{
    const AdjustCase& c = GetParam();
    bool refused = false;
    whenAdjustDialogShows([&](frmMortgageAdjust* d) {
        auto typeInto = [d](const char* name, const char* text) {
            if (!text)
                return;
            QLineEdit* box = d->findChild<QLineEdit*>(name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        };
        typeInto("txtI_Int", c.rate);
        typeInto("txtPer_Int", c.period);
        if (c.button)
            QTest::mouseClick(d->findChild<QPushButton*>(c.button), Qt::LeftButton);
        else
            d->close();
        if (d->isVisible()) {
            refused = true;
            d->findChild<QPushButton*>("cmdAction_2")->click();
        }
    });
    frmMortgageAdjust dialog;
    dialog.NewRate = -9;
    dialog.NewPeriod = -9;
    dialog.SetupInt(5, 13);
    EXPECT_EQ(dialog.Changed, c.changed);
    EXPECT_EQ(refused, !c.problems.isEmpty());
    if (!c.problems.isEmpty()) {
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().title, "Whoa!");
        QString expected = "The following errors have occured:\n\n";
        for (const QString& p : c.problems)
            expected += p + "\n";
        EXPECT_EQ(asked.back().text, expected);
    }
    EXPECT_DOUBLE_EQ(dialog.NewRate, c.newRate);
    EXPECT_EQ(dialog.NewPeriod, c.newPeriod);
    EXPECT_EQ(dialog.HelpTopic(), 4340);
}

const QStringList none;
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustDialog,
    ::testing::Values(
        AdjustCase{"UntypedChange", nullptr, nullptr, "cmdAction_1", false, 0.05, 13, none},
        AdjustCase{"SixFromThirteen", "6", "13", "cmdAction_1", true, 0.06, 13, none},
        AdjustCase{"PeriodHalvesToEven", "5.5%", "12.5", "cmdAction_1", true, 0.055, 12, none},
        AdjustCase{"BothProblems", "-1", "0", "cmdAction_1", false, -9, -9,
                   {"Interest rate cannot be a negative value.", "Period number cannot be zero (or less than)."}},
        AdjustCase{"LettersAreNoRate", "abc", "13", "cmdAction_1", false, -9, -9, {"Interest rate must be a number."}},
        AdjustCase{"CancelAfterTyping", "7", "20", "cmdAction_2", false, -9, -9, none},
        AdjustCase{"FrameCloseIsCancel", "7", "20", nullptr, false, -9, -9, none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MortgageScreenTest, BalanceModeRefusesOnlyAHigherBalance)
{
    for (auto [typed, accepted] : {std::pair{"1000.00", true}, std::pair{"1000.01", false}}) {
        whenAdjustDialogShows([typed](frmMortgageAdjust* d) {
            QLineEdit* box = d->findChild<QLineEdit*>("txtBalance");
            box->selectAll();
            QTest::keyClicks(box, typed);
            d->findChild<QPushButton*>("cmdAction_0")->click();
            if (d->isVisible())
                d->close();
        });
        frmMortgageAdjust dialog;
        dialog.SetupBalance(Currency::fromUnits(1000), 5, QDate(2026, 4, 1));
        EXPECT_EQ(dialog.Changed, accepted) << typed;
        EXPECT_EQ(dialog.HelpTopic(), 4360);
        if (accepted) {
            EXPECT_EQ(dialog.NewBalance, Currency::fromUnits(1000));
            EXPECT_EQ(dialog.NewDueDate, QDate(2026, 4, 1));
            EXPECT_DOUBLE_EQ(dialog.NewRate, 0.05);
        } else {
            EXPECT_EQ(asked.back().text,
                      "The following errors have occured:\n\nNew balance must be lower than previous balance.\n");
        }
    }
}

} // namespace
