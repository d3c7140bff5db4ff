// The mortgage screen's controls, pages and menus.
#include "ChartControl.h"
#include "MtgLog.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "HostedPanels.h"
#include "RecordTypes.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "frmMortgage.h"


#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QComboBox* combo(QWidget* parent, const char* name, const QString& tag)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    SetTag(c, tag);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QGroupBox* group(const QString& title, const char* name, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    if (name)
        g->setObjectName(QLatin1String(name));
    return g;
}
} // namespace

frmMortgage::frmMortgage(QWidget* parent)
    : RecordEditor({QStringLiteral("frmMortgage"), dbType::Mortgage, QStringLiteral("Mortgage"),
                    QStringLiteral("IdMortgage"), QStringLiteral("Mortgage")},
                   parent),
      m_mtg(std::make_unique<clsMortgage>())
{
    SetHelpContextId(HelpContextId);
    SetDesignSize(this, 9500, 8670);
    buildMenus();

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* titleBar = new QHBoxLayout;
    auto* lblTitle = new QLabel(body);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblTitle->setFont(bold);
    titleBar->addWidget(lblTitle, 1);
    auto* chkHide = new QCheckBox(QStringLiteral("Hide"), body);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    SetTag(chkHide, QStringLiteral("*Hide"));
    titleBar->addWidget(chkHide);
    layout->addLayout(titleBar);

    m_tab1 = new QTabBar(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    for (const char* caption :
         {"General", "Origination", "Escrow and Notes", "Payments", "Amortization", "Files and Pictures"})
        m_tab1->addTab(QLatin1String(caption));
    layout->addWidget(m_tab1);

    auto* pages = new QHBoxLayout;
    m_fraDetail = buildDetail();
    m_fraOrig = buildOrigination();
    m_fraEscrow = buildEscrow();
    auto* frames = new QVBoxLayout;
    for (QWidget* frame : {m_fraDetail, m_fraOrig, m_fraEscrow}) {
        // The pages keep the width their controls need; the chart takes what is left.
        frame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        frames->addWidget(frame);
    }
    frames->addStretch(1);
    pages->addLayout(frames);
    m_chtMtg = new ChartControl(body);
    m_chtMtg->setObjectName(QStringLiteral("chtMtg"));
    m_chtMtg->setMinimumWidth(TwipsToPixelsX(5200, this));
    pages->addWidget(m_chtMtg, 1);
    // The Payments page hosts the mortgage log panel and the last page the linked files, the
    // shared panel named as the other record screens name it; without it the page is disabled.
    m_ucMtgLog = new MtgLog(body);
    pages->addWidget(m_ucMtgLog, 1);
    m_grdMtg = new FlexGrid(body);
    m_grdMtg->setObjectName(QStringLiteral("grdMtg"));
    SetGridStyle(m_grdMtg);
    m_grdMtg->setFrameShape(QFrame::NoFrame);
    pages->addWidget(m_grdMtg, 1);
    m_files = CreatePanel(QStringLiteral("FileObjects"), body);
    if (m_files)
        SetTag(m_files, QStringLiteral("Mortgage"));
    m_ucFOB = m_files ? m_files : new QWidget(body);
    m_ucFOB->setObjectName(QStringLiteral("ucFOB"));
    m_tab1->setTabEnabled(m_tab1->count() - 1, m_files != nullptr);
    pages->addWidget(m_ucFOB, 1);
    layout->addLayout(pages, 1);

    SetBody(body);
    connect(m_tab1, &QTabBar::currentChanged, this, [this](int n) { tabChanged(n, m_currentTab); });
    watchChanges();
    // Only the first page is shown from the start, and the least size is known before the window
    // is first placed: it takes its size from what it shows, not from every page laid side by
    // side, and is placed whole on the screen.
    showPages(QStringLiteral("General"));
    fitPages();
}

QLineEdit* frmMortgage::box(const QString& name, const QString& tag, int maxLength, bool rightAligned)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    SetTag(edit, tag);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (rightAligned)
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

QWidget* frmMortgage::periodUnits(PeriodBox which, const QString& name, QLineEdit* edit)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    auto* units = new QButtonGroup(row);
    int i = 0;
    for (int unit : {1, 12}) {
        auto* option = new QRadioButton(unit == 1 ? QStringLiteral("Months") : QStringLiteral("Years"), row);
        option->setObjectName(ArrayElementName(name, unit));
        units->addButton(option);
        layout->addWidget(option);
        m_opt[which][i++] = option;
        connect(option, &QRadioButton::clicked, this, [this, which, unit] { periodUnitClicked(which, unit); });
    }
    m_periodBox[which] = edit;
    return row;
}

QWidget* frmMortgage::buildDetail()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("fraDetail"));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    m_cboIdMortgagor = combo(page, "cboIdMortgagor", QStringLiteral("!IdMortgagor"));
    form->addRow(QStringLiteral("Borrower / Mortgagor"), m_cboIdMortgagor);
    m_cboIdMortgagee = combo(page, "cboIdMortgagee", QStringLiteral("!IdMortgagee"));
    form->addRow(QStringLiteral("Lender / Mortgagee"), m_cboIdMortgagee);
    m_txtAccountNumber = box(QStringLiteral("txtAccountNumber"), QStringLiteral("_AccountNumber"), 20, false);
    auto* accountLabel = new QLabel(QStringLiteral("Account Number *"), page);
    accountLabel->setToolTip(QStringLiteral("Required"));
    form->addRow(accountLabel, m_txtAccountNumber);
    auto* chk = new QCheckBox(QStringLiteral("Assumable"), page);
    chk->setObjectName(QStringLiteral("chk"));
    SetTag(chk, QStringLiteral("*Assumable"));
    form->addRow(QString(), chk);
    m_cboIdBuilding = combo(page, "cboIdBuilding", QStringLiteral("!IdBuilding"));
    form->addRow(QStringLiteral("Building"), m_cboIdBuilding);
    layout->addLayout(form);

    QGroupBox* status = group(QStringLiteral("Current Status"), "fraStatus", page);
    auto* statusForm = new QFormLayout(status);
    auto* due = new QHBoxLayout;
    m_dpDue = new DatePicker(status);
    m_dpDue->setObjectName(QStringLiteral("dpDue"));
    SetTag(m_dpDue, QStringLiteral("@NextDue"));
    due->addWidget(m_dpDue, 1);
    int index = 0;
    for (const auto& [tag, caption] : {std::pair{"INC", "+"}, std::pair{"DEC", "-"}}) {
        auto* button = new QPushButton(QLatin1String(caption), status);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdChangeDueDate"), index++));
        SetTag(button, QLatin1String(tag));
        button->setAutoDefault(false);
        button->setFixedWidth(TwipsToPixelsX(400, this));
        const QString command = QLatin1String(tag);
        connect(button, &QPushButton::clicked, this, [this, command] { changeDueDate(command); });
        due->addWidget(button);
    }
    statusForm->addRow(QStringLiteral("Due Date"), due);
    m_txtCurrentPV = box(QStringLiteral("txtCurrentPV"), QStringLiteral("$CurrentPV"));
    statusForm->addRow(QStringLiteral("Balance"), m_txtCurrentPV);
    m_txtCurrentI = box(QStringLiteral("txtCurrentI"), QStringLiteral("%CurrentI"));
    statusForm->addRow(QStringLiteral("Interest Rate"), m_txtCurrentI);
    m_txtCurrentPmt = box(QStringLiteral("txtCurrentPmt"), QStringLiteral("$CurrentPmt"));
    statusForm->addRow(QStringLiteral("Payment"), m_txtCurrentPmt);
    m_txtRemainingTerm = box(QStringLiteral("txtRemainingTerm"), QStringLiteral("#RemainingT"));
    statusForm->addRow(QStringLiteral("Payments Remaining"), m_txtRemainingTerm);
    for (QLineEdit* shown : {m_txtCurrentPV, m_txtCurrentI, m_txtCurrentPmt, m_txtRemainingTerm})
        shown->setReadOnly(true);
    layout->addWidget(status);
    return page;
}

QWidget* frmMortgage::buildOrigination()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("fraOrig"));
    // Two columns: the required entries and the balloon, then the penalty and the adjustable rate.
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    QVBoxLayout* layout = left;

    QGroupBox* required = group(QStringLiteral("Required Entries"), "fraRequired", page);
    m_fraRequired = required;
    auto* form = new QFormLayout(required);
    const char* captions[4] = {"Mortgage Amount *", "Annual Rate % *", "Term *", "Payment"};
    const char* kinds[4] = {"$", "%", "#", "$"};
    const int lengths[4] = {12, 8, 8, 10};
    for (int i = 0; i < 4; ++i)
        m_txtOrig[i] = box(ArrayElementName(QStringLiteral("txtOrig"), i), QLatin1String(kinds[i]), lengths[i]);
    m_txtOrig[3]->setReadOnly(true);
    // The term boxes hold a few characters each; they need not stretch across the page.
    const int termWidth = TwipsToPixelsX(1500, this);
    form->addRow(QLatin1String(captions[0]), m_txtOrig[0]);
    form->addRow(QLatin1String(captions[1]), m_txtOrig[1]);
    form->addRow(QLatin1String(captions[2]), periodUnits(OrigPer, QStringLiteral("optOrigPer"), m_txtOrig[2]));
    form->addRow(QLatin1String(captions[3]), m_txtOrig[3]);
    m_dpFirstDue = new DatePicker(required);
    m_dpFirstDue->setObjectName(QStringLiteral("dpFirstDue"));
    SetTag(m_dpFirstDue, QStringLiteral("@FirstDue"));
    m_dpFirstDue->SetAllowEmpty(false);
    form->addRow(QStringLiteral("First Payment Due *"), m_dpFirstDue);
    m_chkIntOnly = new QCheckBox(QStringLiteral("Interest Only"), required);
    m_chkIntOnly->setObjectName(QStringLiteral("chkIntOnly"));
    connect(m_chkIntOnly, &QCheckBox::clicked, this, &frmMortgage::loanKindClicked);
    form->addRow(QString(), m_chkIntOnly);
    layout->addWidget(required);

    // Each loan kind: its check box above the frame of its terms, which follows the box.
    auto kind = [&](QCheckBox*& check, const char* checkName, const QString& caption, QGroupBox*& frame,
                    const char* frameName) {
        check = new QCheckBox(caption, page);
        check->setObjectName(QLatin1String(checkName));
        layout->addWidget(check);
        frame = group(QString(), frameName, page);
        layout->addWidget(frame);
        connect(check, &QCheckBox::clicked, this, &frmMortgage::loanKindClicked);
        return new QFormLayout(frame);
    };
    QFormLayout* balloon =
        kind(m_chkBalloon, "chkBalloon", QStringLiteral("Balloon Payment"), m_fraBalloon, "fraBalloon");
    m_txtBalloon[0] = box(ArrayElementName(QStringLiteral("txtBalloon"), 0), QStringLiteral("#"), 8);
    m_txtBalloon[1] = box(ArrayElementName(QStringLiteral("txtBalloon"), 1), QStringLiteral("$ORIGPMT"));
    m_txtBalloon[1]->setReadOnly(true);
    balloon->addRow(QStringLiteral("Balloon Term"),
                    periodUnits(BalloonPer, QStringLiteral("optBalloonPer"), m_txtBalloon[0]));
    balloon->addRow(QStringLiteral("Balloon Payment"), m_txtBalloon[1]);

    left->addStretch(1);
    layout = right;
    QFormLayout* ppm = kind(m_chkPPM, "chkPPM", QStringLiteral("Prepayment Penalty Mortgage (PPM)"), m_fraPPM,
                            "fraPPM");
    for (int i = 0; i < 3; ++i)
        m_txtPPM[i] = box(ArrayElementName(QStringLiteral("txtPPM"), i), i < 2 ? QStringLiteral("%")
                                                                                : QStringLiteral("#"), 8);
    ppm->addRow(QStringLiteral("Penalty Amount %"), m_txtPPM[0]);
    ppm->addRow(QStringLiteral("Penalty Trigger %"), m_txtPPM[1]);
    ppm->addRow(QStringLiteral("Penalty Term"), periodUnits(PPMPer, QStringLiteral("optPPMPer"), m_txtPPM[2]));

    QFormLayout* arm =
        kind(m_chkARM, "chkARM", QStringLiteral("Adjustable Rate Mortgage (ARM)"), m_fraARM, "fraARM");
    for (int i = 0; i < 4; ++i)
        m_txtARM[i] = box(ArrayElementName(QStringLiteral("txtARM"), i), i < 2 ? QStringLiteral("#")
                                                                                : QStringLiteral("%"), 8);
    arm->addRow(QStringLiteral("Fixed Term"),
                periodUnits(ARMLockedPer, QStringLiteral("optARMLockedPer"), m_txtARM[0]));
    arm->addRow(QStringLiteral("Periodic Adjustment"),
                periodUnits(ARMAdjPer, QStringLiteral("optARMAdjPer"), m_txtARM[1]));
    arm->addRow(QStringLiteral("Max Periodic Adj %"), m_txtARM[2]);
    arm->addRow(QStringLiteral("Rate Adj Cap %"), m_txtARM[3]);
    right->addStretch(1);
    for (QLineEdit* term : page->findChildren<QLineEdit*>()) {
        if (term->objectName().startsWith(QLatin1String("txt")))
            term->setMaximumWidth(termWidth);
    }
    return page;
}

QWidget* frmMortgage::buildEscrow()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("fraEscrow"));
    auto* layout = new QVBoxLayout(page);
    auto field = [this](int index, const QString& tag, int length) {
        return box(ArrayElementName(QStringLiteral("txtField"), index), tag, length);
    };

    QGroupBox* escrow = group(QStringLiteral("Escrow"), "fraEscrowAccount", page);
    auto* escrowForm = new QFormLayout(escrow);
    m_cboIdEscrow = combo(escrow, "cboIdEscrow", QStringLiteral("!IdEscrow"));
    escrowForm->addRow(QStringLiteral("Escrow Account"), m_cboIdEscrow);
    escrowForm->addRow(QStringLiteral("Escrow Amount"),
                       box(QStringLiteral("txtEscrowAmount"), QStringLiteral("$EscrowAmount"), 15));
    escrowForm->addRow(QStringLiteral("Last Insurance"), field(6, QStringLiteral("$LastInsurance"), 15));
    escrowForm->addRow(QStringLiteral("Last Taxes"), field(7, QStringLiteral("$LastTaxes"), 15));
    escrowForm->addRow(QStringLiteral("Escrow Buffer %"), field(8, QStringLiteral("#EscrowBuffer"), 3));
    auto* dp = new DatePicker(escrow);
    dp->setObjectName(QStringLiteral("dp"));
    SetTag(dp, QStringLiteral("@LastEscrowReview"));
    escrowForm->addRow(QStringLiteral("Last Escrow Review"), dp);
    layout->addWidget(escrow);

    QGroupBox* fees = group(QStringLiteral("PMI && Fees"), "fraFees", page);
    auto* feesForm = new QFormLayout(fees);
    feesForm->addRow(QStringLiteral("PMI"), field(4, QStringLiteral("$PMI"), 15));
    feesForm->addRow(QStringLiteral("Late Fee"), field(5, QStringLiteral("$LateFee"), 15));
    feesForm->addRow(QStringLiteral("Grace Period"), field(1, QStringLiteral("#GracePeriod"), 15));
    layout->addWidget(fees);

    QGroupBox* notes = group(QStringLiteral("Notes"), "fraNotes", page);
    auto* notesLayout = new QVBoxLayout(notes);
    auto* txtm = new QPlainTextEdit(notes);
    txtm->setObjectName(ArrayElementName(QStringLiteral("txtm"), 0));
    SetTag(txtm, QStringLiteral("_Notes"));
    txtm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notesLayout->addWidget(txtm);
    layout->addWidget(notes, 1);
    return page;
}

void frmMortgage::buildMenus()
{
    QMenuBar* bar = BuildStandardMenus();
    BuildDocumentsMenu(dbType::Mortgage);
    QMenu* actions = ActionsMenu();
    auto entry = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* financial = actions->addMenu(QStringLiteral("&Financial"));
    financial->setObjectName(QStringLiteral("mnuFinancial"));
    m_mnuRollForward = entry(financial, "mnuRollFOrward", QStringLiteral("Roll &Forward"), [this] { repost(false); });
    m_mnuReprocess = entry(financial, "mnuReprocess", QStringLiteral("&Reprocess"), [this] { repost(true); });
    actions->addSeparator();
    m_mnuChangeRate = entry(actions, "mnuChangeRate", QStringLiteral("&Change Interest Rate"), [this] { changeRate(); });
    // "C" belongs to Change Interest Rate on this menu.
    m_mnuPayoff = entry(actions, "mnuPayoff", QStringLiteral("Close &Mortgage (Payoff)"), [this] { PostPayoff(); });

    auto* view = new QMenu(QStringLiteral("&View"), bar);
    view->setObjectName(QStringLiteral("mnuView"));
    QAction* documents = bar->findChild<QMenu*>(QStringLiteral("mnuDocuments"))->menuAction();
    bar->insertMenu(documents, view);
    QMenu* amortization = view->addMenu(QStringLiteral("&Amortization"));
    amortization->setObjectName(QStringLiteral("mnuViewAmort"));
    auto check = [&](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = entry(menu, name, caption, handler);
        a->setCheckable(true);
        return a;
    };
    m_mnuViewAmortDetail = check(amortization, "mnuViewAmortDetail", QStringLiteral("&Monthly Detail"),
                                 [this] { toggleGridGroup(m_mnuViewAmortDetail, QStringLiteral("ViewAmortDetail")); });
    m_mnuViewAmortYTD = check(amortization, "mnuViewAmortYTD", QStringLiteral("&Year to Date"),
                              [this] { toggleGridGroup(m_mnuViewAmortYTD, QStringLiteral("ViewAmortYTD")); });
    m_mnuViewAmortCumulative =
        check(amortization, "mnuViewAmortCumulative", QStringLiteral("&Cumulative"),
              [this] { toggleGridGroup(m_mnuViewAmortCumulative, QStringLiteral("ViewAmortCumulative")); });
    QMenu* chart = view->addMenu(QStringLiteral("&Chart"));
    chart->setObjectName(QStringLiteral("mnuViewChart"));
    m_mnuViewChartLegend = check(chart, "mnuViewChartLegend", QStringLiteral("Show &Legend"), [this] { toggleLegend(); });
    chart->addSeparator();
    const std::pair<int, const char*> types[] = {{0, "&1. 3d Bar"},  {1, "&2. 2d Bar"},  {2, "&3. 3d Line"},
                                                 {3, "&4. 2d Line"}, {4, "&5. 3d Area"}, {5, "&6. 2d Area"},
                                                 {6, "&7. 3d Step"}, {7, "&8. 2d Step"}, {14, "&9. 2d Pie"}};
    for (const auto& [index, caption] : types) {
        QAction* a = chart->addAction(QLatin1String(caption));
        a->setObjectName(ArrayElementName(QStringLiteral("mnuViewChartType"), index));
        a->setCheckable(true);
        a->setData(index);
        const int type = index;
        connect(a, &QAction::triggered, this, [this, type] { chooseChartType(type); });
        m_mnuViewChartType << a;
    }
}

void frmMortgage::fitPages()
{
    // Never smaller than the largest page and the chart beside it need, nor than the screen's own
    // least size. The rest of the window (title, tabs, commands) is measured with the General page.
    // The widest page's width; the tallest page's least height (the notes box of the escrow page
    // grows with the window, it need not open at its full height).
    QSize pages;
    for (QWidget* frame : {m_fraDetail, m_fraOrig, m_fraEscrow})
        pages = pages.expandedTo(QSize(frame->sizeHint().width(), frame->minimumSizeHint().height()));
    // One width for the three pages, so the chart beside them keeps its place from tab to tab.
    for (QWidget* frame : {m_fraDetail, m_fraOrig, m_fraEscrow})
        frame->setMinimumWidth(pages.width());
    // Measured with only the General page shown: the layouts first forget the pages just hidden.
    if (QLayout* body = m_fraDetail->parentWidget()->layout())
        body->activate();
    layout()->activate();
    const QSize around = layout()->sizeHint() - m_fraDetail->sizeHint();
    const QSize least = DesignSize(this).expandedTo(QSize(pages.width() + m_chtMtg->minimumWidth() + 24,
                                              pages.height() + std::max(0, around.height())));
    setMinimumSize(least);
    resize(size().expandedTo(least));
}

void frmMortgage::watchChanges()
{
    // Every edit of the record marks the screen changed (the editor base does the same for the
    // bound controls; this also keeps the loan-kind frames and the rate command in step).
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (edit->isReadOnly() || !edit->objectName().startsWith(QLatin1String("txt")))
            continue;
        connect(edit, &QLineEdit::textEdited, this, &frmMortgage::MarkChanged);
    }
    connect(findChild<QPlainTextEdit*>(QStringLiteral("txtm_0")), &QPlainTextEdit::textChanged, this,
            &frmMortgage::MarkChanged);
    for (QComboBox* c : {m_cboIdBuilding, m_cboIdEscrow, m_cboIdMortgagee, m_cboIdMortgagor})
        connect(c, &QComboBox::activated, this, &frmMortgage::MarkChanged);
    for (const char* name : {"chk", "chkHide"})
        connect(findChild<QCheckBox*>(QLatin1String(name)), &QCheckBox::clicked, this, &frmMortgage::MarkChanged);
    connect(m_dpDue, &DatePicker::CurrentDateChanged, this, &frmMortgage::MarkChanged);
    // Each edit of a term shows the recalculated figures at once, leaving the box being typed in
    // as typed; leaving the box recomputes and shows every term in its own format.
    for (QLineEdit* edit : {m_txtOrig[0], m_txtOrig[1], m_txtOrig[2], m_txtARM[0], m_txtARM[1], m_txtARM[2],
                            m_txtARM[3], m_txtBalloon[0], m_txtPPM[0], m_txtPPM[1], m_txtPPM[2]}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (!IsLoading())
                RecalcTerms(false, edit);
        });
    }
}
