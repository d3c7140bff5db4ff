#include "frmDiscNote.h"

#include "HighlightedItem.h"
#include "AllProg.h"
#include "Broadcast.h"
#include "Clock.h"
#include "ControlTags.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Format.h"
#include "GridRoutines.h"
#include "KeyFilter.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "ReportRun.h"
#include "Shell.h"
#include "Twips.h"
#include "WidgetTargets.h"
#include "WindowPositions.h"

#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QGroupBox* frame(QWidget* parent, const QString& caption)
{
    return new QGroupBox(caption, parent);
}

void addRow(QGridLayout* grid, QWidget* parent, const QString& label, QWidget* w)
{
    const int r = grid->rowCount();
    auto* l = new QLabel(label, parent);
    l->setBuddy(w);
    grid->addWidget(l, r, 0);
    grid->addWidget(w, r, 1);
}

// The two tab controls colour their first and second tabs.
void colourTabs(QTabWidget* tabs)
{
    tabs->tabBar()->setTabTextColor(0, Qt::black);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab:first { background: #FFE0C0; } "
                                       "QTabBar::tab:last { background: #FFC080; } "
                                       "QTabBar::tab { padding: 4px 12px; }"));
}
} // namespace

frmDiscNote::frmDiscNote(QWidget* parent) : AnalysisEditor(QStringLiteral("frmDiscNote"), parent)
{
    setWindowTitle(QStringLiteral("Note Purchase"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(BuildMenus(HelpContextId));

    auto* fraTop = new QFrame(this);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    auto* top = new QHBoxLayout(fraTop);
    top->setContentsMargins(0, 0, 0, 0);
    m_txtDescription = new QLineEdit(fraTop);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    SetTag(m_txtDescription, QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(50);
    auto* lbl = new QLabel(QStringLiteral("Description of Note"), fraTop);
    lbl->setBuddy(m_txtDescription);
    top->addWidget(lbl);
    top->addWidget(m_txtDescription, 1);
    layout->addWidget(fraTop);

    auto* body = new QHBoxLayout;
    auto* tabLeft = new QTabWidget(this);
    tabLeft->setObjectName(QStringLiteral("tabLeft"));
    tabLeft->addTab(buildNoteTab(), QStringLiteral("Note Purchase"));
    tabLeft->addTab(buildScoringTab(), QStringLiteral("Scoring"));
    tabLeft->setFixedWidth(TwipsToPixelsX(4935, this));
    colourTabs(tabLeft);
    body->addWidget(tabLeft);
    body->addWidget(buildRight(), 1);
    layout->addLayout(body, 1);

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    // "H&elp" and "C&lose": the Help menu has Alt+H and Cancel Alt+C.
    auto* buttons = new QHBoxLayout(fraCmd);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(command(0, QStringLiteral("HELP"), QStringLiteral("H&elp")));
    buttons->addWidget(command(1, QStringLiteral("PRINT"), QStringLiteral("&Print")));
    buttons->addStretch(1);
    buttons->addWidget(command(2, QStringLiteral("CANCEL"), QStringLiteral("&Cancel")));
    buttons->addWidget(command(3, QStringLiteral("CLOSE"), QStringLiteral("C&lose")));
    layout->addWidget(fraCmd);

    // Edits of the note's fields mark the window changed; so does the description, whose change
    // would otherwise be lost without a question.
    const QStringList untracked = {QStringLiteral("txtMinScore"), QStringLiteral("txtRequiredReturn")};
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (Tag(edit).isEmpty() || untracked.contains(edit->objectName()))
            continue;
        connect(edit, &QLineEdit::textChanged, this, [this] { SetChanged(); });
    }
    connect(m_txtDescription, &QLineEdit::textEdited, this, [this] { MarkAlwaysChanged(); });
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const QString name = edit->objectName();
        if (name.startsWith(QLatin1String("txtData_")) || edit == m_txtBalanceOwed || edit == m_txtIntCharged ||
            edit == m_txtPaymentsRemaining || edit == m_txtPaymentAmount || edit == m_txtRequiredReturn)
            recalcOnLeave(edit);
    }
    connect(m_chkUseTable, &QCheckBox::clicked, this, [this] {
        if (!IsLoading())
            UpdateDisplay(false);
    });
    InstallKeyFilters(this);
    SetLeastSize(this, 8200, 7395);
    // Without a stored place the window opens wide enough for the seven columns of the grid.
    resize(TwipsToPixelsX(15000, this), TwipsToPixelsY(7395, this));
    RestoreFormPosition(this);
}

QLineEdit* frmDiscNote::withButton(QLineEdit* edit, const QString& buttonName, void (frmDiscNote::*pressed)())
{
    // The small button inside the text box works the value out from the other fields.
    QAction* action = edit->addAction(style()->standardIcon(QStyle::SP_ArrowLeft), QLineEdit::TrailingPosition);
    action->setObjectName(buttonName);
    action->setToolTip(QStringLiteral("Calculate"));
    connect(action, &QAction::triggered, this, pressed);
    return edit;
}

QWidget* frmDiscNote::buildNoteTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* payor = frame(page, QStringLiteral("Property and Payor"));
    auto* g1 = new QGridLayout(payor);
    addRow(g1, payor, QStringLiteral("Property Value"), field(payor, QStringLiteral("txtData_11"), QStringLiteral("$PropValue"), 14));
    addRow(g1, payor, QStringLiteral("Other Mortgages"), field(payor, QStringLiteral("txtData_10"), QStringLiteral("$MortBal"), 14));
    addRow(g1, payor, QStringLiteral("Equity"), field(payor, QStringLiteral("txtData_9"), QStringLiteral("$Equity"), 0, true));
    addRow(g1, payor, QStringLiteral("Equity %"), field(payor, QStringLiteral("txtData_8"), QStringLiteral("%EquityPct"), 0, true));
    addRow(g1, payor, QStringLiteral("Credit Score"), field(payor, QStringLiteral("txtData_2"), QStringLiteral("#CreditScore"), 5));
    addRow(g1, payor, QStringLiteral("On Time Payments"), field(payor, QStringLiteral("txtData_12"), QStringLiteral("#OnTime"), 5));
    v->addWidget(payor);

    auto* financial = frame(page, QStringLiteral("Note Financial"));
    auto* g2 = new QGridLayout(financial);
    m_txtBalanceOwed = withButton(field(financial, QStringLiteral("txtBalanceOwed"), QStringLiteral("$BalanceOwed"), 14),
                                  QStringLiteral("cmdBalanceOwed"), &frmDiscNote::BalanceButton);
    addRow(g2, financial, QStringLiteral("Balance Owed"), m_txtBalanceOwed);
    m_txtIntCharged = field(financial, QStringLiteral("txtIntCharged"), QStringLiteral("%IntCharged"), 5);
    addRow(g2, financial, QStringLiteral("Int Rate Charged"), m_txtIntCharged);
    m_txtPaymentsRemaining =
        withButton(field(financial, QStringLiteral("txtPaymentsRemaining"), QStringLiteral("#PmtRemaining"), 5),
                   QStringLiteral("cmdPaymentsRemaining"), &frmDiscNote::PaymentsButton);
    addRow(g2, financial, QStringLiteral("Payments Remaining"), m_txtPaymentsRemaining);
    m_txtPaymentAmount = field(financial, QStringLiteral("txtPaymentAmount"), QStringLiteral("$PmtAmount"), 14);
    addRow(g2, financial, QStringLiteral("Payment Amount"), m_txtPaymentAmount);
    QLineEdit* desired = field(financial, QStringLiteral("txtData_4"), QStringLiteral("%DesiredReturn"), 5);
    desired->setMinimumWidth(TwipsToPixelsX(700, this)); // shares its row with the check box
    m_chkUseTable = new QCheckBox(QStringLiteral("Use Table"), financial);
    m_chkUseTable->setObjectName(QStringLiteral("chkUseTable"));
    SetTag(m_chkUseTable, QStringLiteral("*UseTable"));
    auto* desiredRow = new QWidget(financial);
    auto* h = new QHBoxLayout(desiredRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(desired, 1);
    h->addWidget(m_chkUseTable);
    addRow(g2, financial, QStringLiteral("Desired Return"), desiredRow);
    addRow(g2, financial, QStringLiteral("Discount Price"),
           field(financial, QStringLiteral("txtData_3"), QStringLiteral("$DiscountPrice"), 0, true));
    v->addWidget(financial);
    v->addStretch(1);
    return page;
}

QWidget* frmDiscNote::buildScoringTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* weights = frame(page, QStringLiteral("Score Weighting"));
    auto* g = new QGridLayout(weights);
    addRow(g, weights, QStringLiteral("Credit Score"), field(weights, QStringLiteral("txtWCreditScore"), QStringLiteral("#CreditWeight"), 5));
    addRow(g, weights, QStringLiteral("On Time Payments"), field(weights, QStringLiteral("txtWPayments"), QStringLiteral("#OnTimeWeight"), 5));
    addRow(g, weights, QStringLiteral("Equity, per %"), field(weights, QStringLiteral("txtWEquity"), QStringLiteral("#EquityWeight"), 5));
    addRow(g, weights, QStringLiteral("Scoring Results"), field(weights, QStringLiteral("txtData_13"), QStringLiteral("#Score"), 0, true));
    v->addWidget(weights);

    auto* returns = frame(page, QStringLiteral("Score Returns"));
    auto* r = new QGridLayout(returns);
    auto* add = new QPushButton(QStringLiteral("Add"), returns);
    add->setObjectName(QStringLiteral("cmdScores_0"));
    SetTag(add, QStringLiteral("ADD"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), returns);
    remove->setObjectName(QStringLiteral("cmdScores_1"));
    SetTag(remove, QStringLiteral("DELETE"));
    for (QPushButton* b : {add, remove}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { ScoreCommand(Tag(b)); });
    }
    m_txtMinScore = field(returns, QStringLiteral("txtMinScore"), QStringLiteral("#"), 5);
    m_txtRequiredReturn = field(returns, QStringLiteral("txtRequiredReturn"), QStringLiteral("#"), 5);
    r->addWidget(new QLabel(QStringLiteral("Minimum Score"), returns), 0, 0);
    r->addWidget(m_txtMinScore, 0, 1);
    r->addWidget(add, 0, 2);
    r->addWidget(new QLabel(QStringLiteral("Required Return"), returns), 1, 0);
    r->addWidget(m_txtRequiredReturn, 1, 1);
    r->addWidget(remove, 1, 2);
    m_lvw = new QTreeWidget(returns);
    m_lvw->setObjectName(QStringLiteral("lvw"));
    m_lvw->setRootIsDecorated(false);
    m_lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvw->header()->setSectionResizeMode(QHeaderView::Stretch); // each column half the width
    r->addWidget(m_lvw, 2, 0, 1, 3);
    v->addWidget(returns, 1);
    return page;
}

QWidget* frmDiscNote::buildRight()
{
    m_tabRight = new QTabWidget(this);
    m_tabRight->setObjectName(QStringLiteral("TabRight"));
    auto* amortization = new QWidget;
    auto* graph = new QWidget;
    m_tabRight->addTab(amortization, QStringLiteral("Amortization"));
    m_tabRight->addTab(graph, QStringLiteral("Graph"));
    colourTabs(m_tabRight);
    // The grid, the chart and the no-data frame share one place above both tabs' pages.
    auto* stackHost = new QStackedWidget(m_tabRight);
    stackHost->setObjectName(QStringLiteral("stkRight"));
    m_grd = new FlexGrid(stackHost);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_cht = new QChartView(stackHost);
    m_cht->setObjectName(QStringLiteral("cht"));
    m_cht->setRenderHint(QPainter::Antialiasing);
    m_fraNoData = new QFrame(stackHost);
    m_fraNoData->setObjectName(QStringLiteral("fraNoData"));
    auto* noData = new QVBoxLayout(m_fraNoData);
    auto* lblNoData = new QLabel(QStringLiteral("Insufficient Data"), m_fraNoData);
    lblNoData->setObjectName(QStringLiteral("lblNoData"));
    lblNoData->setAlignment(Qt::AlignCenter);
    QFont bold = lblNoData->font();
    bold.setBold(true);
    lblNoData->setFont(bold);
    noData->addWidget(lblNoData);
    stackHost->addWidget(m_grd);
    stackHost->addWidget(m_cht);
    stackHost->addWidget(m_fraNoData);
    for (QWidget* page : {amortization, graph})
        new QVBoxLayout(page);
    amortization->layout()->addWidget(stackHost);
    connect(m_tabRight, &QTabWidget::currentChanged, this, [this, stackHost](int index) {
        m_tabRight->widget(index)->layout()->addWidget(stackHost);
        stackHost->show();
        const int view = m_tabRight->tabText(index) == QLatin1String("Amortization") ? 1 : 2;
        if (view != m_rightView) {
            m_rightView = view;
            UpdateDisplay(true);
        }
    });
    return m_tabRight;
}


void frmDiscNote::InitDisplay()
{
    SetGridStyle(m_grd);
    AutoSizeGridColumns(m_grd, this, 1, 0, 0);
}

void frmDiscNote::Setup(int IdDiscNote)
{
    SetLoading(true);
    SetRecordId(0);
    m_rightView = 1;
    InitDisplay();
    bool found = false;
    if (IdDiscNote != 0) {
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM DiscNote WHERE IdDiscNote = ?"), {IdDiscNote});
        if (rs && !rs->IsEOF()) {
            m_note.ReadRS(*rs);
            setWindowTitle(QStringLiteral("Editing Note"));
            SetRecordId(rs->field(QStringLiteral("IdDiscNote")).toInt());
            found = true;
        }
    }
    if (!found) {
        // A new note, or one deleted meanwhile: it opens as new and saves as a new row.
        TaggedControls controls = CollectControls();
        m_note.WriteData(controls);
        ApplyControls(controls);
        setWindowTitle(QStringLiteral("Adding New Note"));
    }
    UpdateDisplay(true);
    ShowScoreTable();
    QCoreApplication::processEvents();
    SetLoading(false);
    ClearChanged();
    show();
}

void frmDiscNote::UpdateDisplay(bool SkipRead)
{
    if (!SkipRead)
        m_note.ReadData(CollectControls());
    TaggedControls loaded;
    if (IsLoading()) {
        loaded = CollectControls();
        m_note.WriteData(loaded);
    }
    auto* stack = static_cast<QStackedWidget*>(m_grd->parentWidget());
    if (!m_note.ReCalc()) {
        if (IsLoading()) {
            ShowLoadedInputs(loaded);
            stack->setCurrentWidget(m_fraNoData);
        }
        ShowCalculationError();
        return;
    }
    TaggedControls controls = CollectControls();
    m_note.WriteData(controls);
    ApplyControls(controls);
    if (!m_note.ValidData()) {
        stack->setCurrentWidget(m_fraNoData);
    } else if (m_rightView == 1) {
        stack->setCurrentWidget(m_grd);
        FlexGridTarget target(m_grd);
        m_note.ShowGrid(target, true);
        AutoSizeGridColumns(m_grd, this, 1, 0, 0);
    } else {
        stack->setCurrentWidget(m_cht);
        ChartViewTarget target(m_cht);
        m_note.ShowChart(target);
        target.render();
    }
}

void frmDiscNote::ShowScoreTable()
{
    const ScoreTableView view = m_note.ScoreTableShow();
    m_lvw->clear();
    m_lvw->setHeaderLabels(view.headers);
    for (const QStringList& row : view.rows)
        new QTreeWidgetItem(m_lvw, row);
}

void frmDiscNote::ScoreCommand(const QString& tag)
{
    const double minScore = m_txtMinScore->text().isEmpty() ? 0 : LeadingNumber(m_txtMinScore->text());
    const double required = m_txtRequiredReturn->text().isEmpty() ? 0 : LeadingNumber(m_txtRequiredReturn->text());
    if (tag == QLatin1String("ADD")) {
        m_note.ScoreTableAdd(static_cast<float>(minScore), static_cast<float>(required));
    } else if (tag == QLatin1String("DELETE")) {
        QTreeWidgetItem* selected = HighlightedItem(m_lvw);
        if (!selected)
            return;
        m_note.ScoreTableRemove(m_lvw->indexOfTopLevelItem(selected) + 1);
    } else {
        return;
    }
    ShowScoreTable();
    m_note.ReCalc();
}

void frmDiscNote::BalanceButton()
{
    bool okRate = true, okCount = true, okPayment = true;
    const double rate = NumOrZeroDbl(m_txtIntCharged->text(), &okRate);
    const double payments = NumOrZeroDbl(m_txtPaymentsRemaining->text(), &okCount);
    const double payment = NumOrZeroDbl(m_txtPaymentAmount->text(), &okPayment);
    if (!okRate || !okCount || !okPayment) {
        ShowMessage(QStringLiteral("The interest rate, the payments remaining and the payment amount must be numbers."),
                    QStringLiteral("Balance Owed"), PromptKind::Information, this);
        return;
    }
    const auto balance = clsDiscNote::PayoffBalance(rate, payments, payment);
    if (!balance) {
        ShowMessage(QStringLiteral("The balance cannot be worked out from these payments."), QStringLiteral("Balance Owed"),
                    PromptKind::Information, this);
        return;
    }
    m_txtBalanceOwed->setText(Format(*balance, MoneyFormat));
}

void frmDiscNote::PaymentsButton()
{
    bool okBalance = true, okRate = true, okPayment = true;
    const float balance = static_cast<float>(NumOrZeroDbl(m_txtBalanceOwed->text(), &okBalance));
    const double rate = NumOrZeroDbl(m_txtIntCharged->text(), &okRate);
    const double payment = NumOrZeroDbl(m_txtPaymentAmount->text(), &okPayment);
    if (!okBalance || !okRate || !okPayment) {
        ShowMessage(QStringLiteral("The balance owed, the interest rate and the payment amount must be numbers."),
                    QStringLiteral("Payments Remaining"), PromptKind::Information, this);
        return;
    }
    const auto count = clsDiscNote::PaymentsNeeded(balance, rate, payment);
    if (!count) {
        ShowMessage(QStringLiteral("The payment does not cover the interest on the balance, so no number of payments "
                                   "repays it."),
                    QStringLiteral("Payments Remaining"), PromptKind::Information, this);
        return;
    }
    m_txtPaymentsRemaining->setText(Format(*count, QStringLiteral("0.#")));
}

void frmDiscNote::onFieldLeft(QWidget*)
{
    if (!IsLoading())
        UpdateDisplay(false);
}

void frmDiscNote::runCommand(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("PRINT"))
    {
        QString why;
        const bool written = m_note.PrintNote(true, &why);
        RunScratchReport(written, why, this);
    }
    else if (tag == QLatin1String("CANCEL"))
        close();
    else if (tag == QLatin1String("CLOSE"))
        SaveAndClose();
}

bool frmDiscNote::SaveAndClose()
{
    return SaveRow(m_txtDescription, QStringLiteral("DiscNote"), QStringLiteral("IdDiscNote"), dbType::DiscNote, [this](Recordset& rs) {
        m_note.ReadData(CollectControls());
        return m_note.WriteRS(rs);
    });
}

void frmDiscNote::resizeEvent(QResizeEvent* event)
{
    AnalysisEditor::resizeEvent(event);
    if (!isMinimized())
        AutoSizeGridColumns(m_grd, this, 1, 0, 0);
}

void frmDiscNote::saveDefaults()
{
    m_note.ReadData(CollectControls());
    m_note.SaveDefaults();
}

void frmDiscNote::restoreDefaults()
{
    m_note.ReadData(CollectControls());
    m_note.LoadDefaults(false);
    TaggedControls controls = CollectControls();
    m_note.WriteData(controls);
    ApplyControls(controls);
}
