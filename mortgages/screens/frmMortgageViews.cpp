// The mortgage screen's views and commands: the pages of the tab bar, the amortisation grid, the
// yearly chart and their settings, the rate change, reprocess and roll forward, and the due date.
#include "ChartControl.h"
#include "FlexGrid.h"
#include "FlexGridTarget.h"
#include "GridRoutines.h"
#include "Prompt.h"
#include "Registry.h"
#include "frmMortgage.h"

#include "MtgLog.h"
#include "frmMortgageAdjust.h"
#include "mMortgage.h"

#include <QAction>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTabBar>
#include <cmath>

namespace {
QString viewKey()
{
    return RegKey::Hollimar + QStringLiteral("\\Mortgage");
}

const QString kChartType = QStringLiteral("ViewChartType");
} // namespace

void frmMortgage::readViewSettings()
{
    m_mnuViewAmortDetail->setChecked(RegGetBool(viewKey(), QStringLiteral("ViewAmortDetail"), true));
    m_mnuViewAmortYTD->setChecked(RegGetBool(viewKey(), QStringLiteral("ViewAmortYTD"), false));
    m_mnuViewAmortCumulative->setChecked(RegGetBool(viewKey(), QStringLiteral("ViewAmortCumulative"), false));
    m_mnuViewChartLegend->setChecked(RegGetBool(viewKey(), QStringLiteral("ViewChartLegend"), true));
    m_chtMtg->SetShowLegend(m_mnuViewChartLegend->isChecked());
    int type = RegGetDword(viewKey(), kChartType, ChartControl::Bar2d);
    // A stored number that is none of the menu's types shows the default type.
    bool known = false;
    for (QAction* entry : m_mnuViewChartType)
        known = known || entry->data().toInt() == type;
    if (!known)
        type = ChartControl::Bar2d;
    for (QAction* entry : m_mnuViewChartType)
        entry->setChecked(entry->data().toInt() == type);
    m_chtMtg->SetChartType(type);
}

void frmMortgage::showPages(const QString& caption)
{
    struct Pages {
        const char* caption;
        bool detail, orig, escrow, chart, log, grid, files;
    };
    static const Pages table[] = {
        {"General", true, false, false, true, false, false, false},
        {"Origination", false, true, false, true, false, false, false},
        {"Escrow and Notes", false, false, true, true, false, false, false},
        {"Payments", false, false, false, false, true, false, false},
        {"Amortization", false, false, false, false, false, true, false},
        {"Files and Pictures", false, false, false, false, false, false, true},
    };
    for (const Pages& p : table) {
        if (caption != QLatin1String(p.caption))
            continue;
        m_fraDetail->setVisible(p.detail);
        m_fraOrig->setVisible(p.orig);
        m_fraEscrow->setVisible(p.escrow);
        m_chtMtg->setVisible(p.chart);
        m_ucMtgLog->setVisible(p.log);
        m_grdMtg->setVisible(p.grid);
        m_ucFOB->setVisible(p.files);
    }
}

void frmMortgage::tabChanged(int n, int p)
{
    if (n == p || n < 0)
        return;
    m_currentTab = n;
    const QString caption = m_tab1->tabText(n);
    showPages(caption);
    if (caption != QLatin1String("Amortization"))
        return;
    FlexGridTarget grid(m_grdMtg);
    m_mtg->ShowGrid(grid, true, m_mnuViewAmortDetail->isChecked(), m_mnuViewAmortYTD->isChecked(),
                    m_mnuViewAmortCumulative->isChecked());
    AutoSizeGridColumns(m_grdMtg, this, 0, 0, 0);
    QCoreApplication::processEvents();
}

void frmMortgage::toggleGridGroup(QAction* entry, const QString& valueName)
{
    // The action has flipped its own check mark.
    RegSetBool(viewKey(), valueName, entry->isChecked());
    tabChanged(m_tab1->currentIndex(), -1);
}

void frmMortgage::toggleLegend()
{
    RegSetBool(viewKey(), QStringLiteral("ViewChartLegend"), m_mnuViewChartLegend->isChecked());
    m_chtMtg->SetShowLegend(m_mnuViewChartLegend->isChecked());
}

void frmMortgage::chooseChartType(int type)
{
    for (QAction* entry : m_mnuViewChartType)
        entry->setChecked(entry->data().toInt() == type);
    RegSetDword(viewKey(), kChartType, type);
    m_chtMtg->SetChartType(type);
}

void frmMortgage::UpdateChart()
{
    int n = int(m_mtg->GetPeriods());
    if (n == 0)
        return;
    n = std::max(n, 12);
    const int years = int(std::rint(n / 12.0));
    m_chtMtg->SetRedraw(false);
    QVector<ChartRow> rows;
    for (int y = 1; y <= years; ++y) {
        const int period = y == 1 ? 1 : (y - 1) * 12;
        rows.append({QStringLiteral("Year %1").arg(y),
                     {m_mtg->GetPV(period), m_mtg->GetPriTTD(period), m_mtg->GetIntTTD(period)}});
    }
    m_chtMtg->setChartData(rows);
    m_chtMtg->setLegendText(1, QStringLiteral("Balance"));
    m_chtMtg->setLegendText(2, QStringLiteral("Principle TTD"));
    m_chtMtg->setLegendText(3, QStringLiteral("Interest TTD"));
    m_chtMtg->SetValueAxisFormat(1, QStringLiteral("#,###"));
    m_chtMtg->SetValueAxisFormat(2, QStringLiteral("#,###"));
    m_chtMtg->SetRedraw(true);
}

void frmMortgage::changeRate()
{
    frmMortgageAdjust dialog(this);
    dialog.SetupInt(m_mtg->GetRate(0), m_mtg->CurrentPeriod());
    if (!dialog.Changed)
        return;
    m_mtg->SetRate(dialog.NewPeriod, dialog.NewRate);
    RecalcTerms(true);
    // The new rate lives in the loan until the next save: closing must ask before it is lost.
    MarkChanged();
}

void frmMortgage::repost(bool reprocess)
{
    const QString text =
        reprocess
            ? QStringLiteral("Reprocessing will re-post all charges currently due. You may have to remove \n"
                             "duplicate entries if some of these charges have already been posted. Please \n"
                             "consult the help files for more information.\n\n"
                             "Are you sure you want to continue?")
            : QStringLiteral("Rolling forward will post the charges due for the next due date. This should be used \n"
                             "when payments have been made in advance. Please consult the help files for more "
                             "information.\n\nAre you sure you want to continue?");
    const QString title = reprocess ? QStringLiteral("Confirm Reprocess") : QStringLiteral("Confirm Roll Forward");
    if (Prompt({PromptKind::Question, PromptButtons::YesNo, title, text, PromptAnswer::No, this}) !=
        PromptAnswer::Yes)
        return;
    if (!SaveRecord())
        return;
    QString why;
    if (!PostMortgageChargesById(RecordId(), !reprocess, reprocess, &why))
        ShowMessage(QStringLiteral("The charges could not be posted: %1").arg(why),
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
    Setup(RecordId(), 0);
}

void frmMortgage::changeDueDate(const QString& tag)
{
    const bool up = tag == QLatin1String("INC");
    const QString question = up ? QStringLiteral("Increment Due Date?") : QStringLiteral("Decrement Due Date?");
    if (Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Confirm Action"), question,
                PromptAnswer::No, this}) == PromptAnswer::Yes) {
        // A loan paid off stands past its schedule: the setter's clamp would move it back onto
        // its last instalment, owed again, so "+" leaves it where it is.
        if (!(up && m_mtg->IsPaidOff()))
            m_mtg->setCurrentPeriod(m_mtg->CurrentPeriod() + (up ? 1 : -1));
    }
    RecalcTerms(false);
    MarkChanged();
}

void frmMortgage::resizeEvent(QResizeEvent* event)
{
    RecordEditor::resizeEvent(event);
    if (!isMinimized() && m_grdMtg->isVisible())
        AutoSizeGridColumns(m_grdMtg, this, 0, 0, 0);
}
