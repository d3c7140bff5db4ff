#include "frmLeaseHold.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Format.h"
#include "GridRoutines.h"
#include "KeyFilter.h"
#include "RecordTypes.h"
#include "ReportRun.h"
#include "Shell.h"
#include "Twips.h"
#include "WidgetTargets.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
struct FieldRow {
    const char* label;
    const char* name;
    const char* tag;
    int maxLength;
    bool locked;
};

QGroupBox* frame(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}
} // namespace

frmLeaseHold::frmLeaseHold(QWidget* parent) : AnalysisEditor(QStringLiteral("frmLeaseHold"), parent)
{
    setWindowTitle(QStringLiteral("Lease Hold Analysis"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(BuildMenus(HelpContextId));

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("Frame1"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* lbl = new QLabel(QStringLiteral("Description of Analysis"), top);
    lbl->setObjectName(QStringLiteral("lbl_10"));
    m_txtDescription = new QLineEdit(top);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    SetTag(m_txtDescription, QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(50);
    lbl->setBuddy(m_txtDescription);
    topLayout->addWidget(lbl);
    topLayout->addWidget(m_txtDescription, 1);
    layout->addWidget(top);

    auto* frames = new QHBoxLayout;
    frames->addWidget(buildPurchase());
    frames->addWidget(buildLeasing());
    frames->addWidget(buildSale());
    layout->addLayout(frames);

    auto* results = frame(this, "XPFrame304", "Results");
    auto* stack = new QStackedLayout(results);
    m_grd = new FlexGrid(results);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_fraNoHoldData = new QFrame(results);
    m_fraNoHoldData->setObjectName(QStringLiteral("fraNoHoldData"));
    auto* noData = new QVBoxLayout(m_fraNoHoldData);
    auto* lblNoData = new QLabel(QStringLiteral("Insufficient Data"), m_fraNoHoldData);
    lblNoData->setObjectName(QStringLiteral("lblNoHoldData"));
    lblNoData->setAlignment(Qt::AlignCenter);
    QFont bold = lblNoData->font();
    bold.setBold(true);
    lblNoData->setFont(bold);
    noData->addWidget(lblNoData);
    stack->addWidget(m_grd);
    stack->addWidget(m_fraNoHoldData);
    stack->setCurrentWidget(m_fraNoHoldData);
    results->setMinimumHeight(TwipsToPixelsY(2295, this));
    layout->addWidget(results, 1);

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    // "H&elp" and "C&lose": the Help menu has Alt+H and Cancel Alt+C.
    auto* buttons = new QHBoxLayout(fraCmd);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(command(5, QStringLiteral("HELP"), QStringLiteral("H&elp")));
    buttons->addWidget(command(3, QStringLiteral("PRINT"), QStringLiteral("&Print")));
    buttons->addStretch(1);
    buttons->addWidget(command(6, QStringLiteral("CANCEL"), QStringLiteral("&Cancel")));
    buttons->addWidget(command(8, QStringLiteral("CLOSE"), QStringLiteral("C&lose")));
    layout->addWidget(fraCmd);

    for (const TaggedControl& c : CollectControls()) {
        auto* w = static_cast<QWidget*>(c.control);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            connect(edit, &QLineEdit::textChanged, this, [this] { SetChanged(); });
            if (edit != m_txtDescription)
                recalcOnLeave(edit);
        }
    }
    connect(m_chkSaleByCAP, &QCheckBox::clicked, this,
            [this] { m_txtSalePrice->setEnabled(!m_chkSaleByCAP->isChecked()); });
    recalcOnLeave(m_chkSaleByCAP);
    InstallKeyFilters(this);

    SetDesignSize(this, 0, 9180);
    RestoreFormPosition(this);
    // Wide enough for every field; the height is the designed one every time the window opens, as
    // far as the screen has room for it with its frame and title bar.
    const QSize wanted(std::max(width(), sizeHint().width()), std::max(TwipsToPixelsY(9180, this), sizeHint().height()));
    resize(wanted.boundedTo(AvailableRoom(this)));
}

QWidget* frmLeaseHold::buildPurchase()
{
    static const FieldRow rows[] = {
        {"Purchase Price", "txtField_24", "$PurchPrice", 0, false},
        {"Down Payment %", "txtDefault_25", "%DownPayment", 5, false},
        {"Down Payment $", "txtField_26", "$DownPaymentAmount", 0, true},
        {"Rehab Costs", "txtField_27", "$RehabCosts", 0, false},
        {"Cash Required", "txtField_28", "$CashRequired", 0, true},
        {"Property Basis", "txtField_32", "$Basis", 0, true},
        {"Mortgage 1 PV", "txtField_29", "$M1PV", 0, false},
        {"Mortgage 1 Pmt", "txtField_30", "$M1Pmt", 0, true},
        {"Mortgage 1 Int %", "txtField_31", "%M1I", 5, false},
        {"Mortgage 1 Term", "txtField_33", "#M1T", 4, false},
        {"Mortgage 2 PV", "txtField_34", "$M2PV", 0, false},
        {"Mortgage 2 Pmt", "txtField_35", "$M2Pmt", 0, true},
        {"Mortgage 2 Int %", "txtField_36", "%M2I", 5, false},
        {"Mortgage 2 Term", "txtField_37", "#M2T", 4, false},
    };
    auto* box = frame(this, "XPFrame301", "Purchase");
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const FieldRow& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.label), box), r, 0);
        grid->addWidget(field(box, QString::fromLatin1(row.name), QString::fromLatin1(row.tag), row.maxLength, row.locked), r, 1);
        ++r;
    }
    grid->setRowStretch(r, 1);
    return box;
}

QWidget* frmLeaseHold::buildLeasing()
{
    static const FieldRow rows[] = {
        {"Rental Income", "txtField_9", "$IncRent", 0, false},
        {"Vacancy Rate %", "txtDefault_12", "%VacancyRate", 5, false},
        {"Rent Escalator %", "txtDefault_13", "%RentIncEscalator", 5, false},
        {"Expense Escalator %", "txtDefault_14", "%ExpEscalator", 5, false},
        {"Management Fee %", "txtDefault_15", "%MgmtFee", 5, false},
        {"Advertising", "txtField_16", "$ExpAdvertising", 0, false},
        {"Insurance", "txtField_17", "$ExpInsurance", 0, false},
        {"Repairs", "txtField_18", "$ExpRepairs", 0, false},
        {"Taxes", "txtField_21", "$ExpTaxes", 0, false},
        {"Utilities", "txtField_22", "$ExpUtils", 0, false},
        {nullptr, "txtField_23", "$Exp1", 0, false},
        {nullptr, "txtField_19", "$Exp2", 0, false},
        {nullptr, "txtField_20", "$Exp3", 0, false},
        {nullptr, "txtField_1", "$Exp4", 0, false},
    };
    auto* box = frame(this, "XPFrame302", "Leasing");
    auto* grid = new QGridLayout(box);
    int r = 0;
    int extra = 0;
    for (const FieldRow& row : rows) {
        QLabel* label = nullptr;
        if (row.label) {
            label = new QLabel(QString::fromLatin1(row.label), box);
        } else {
            label = new QLabel(QStringLiteral("CFAExp%1").arg(extra + 1), box);
            label->setObjectName(ArrayElementName(QStringLiteral("lblCFAExp"), extra + 1));
            m_lblCFAExp[extra++] = label;
        }
        grid->addWidget(label, r, 0);
        grid->addWidget(field(box, QString::fromLatin1(row.name), QString::fromLatin1(row.tag), row.maxLength, row.locked), r, 1);
        ++r;
    }
    grid->setRowStretch(r, 1);
    return box;
}

QWidget* frmLeaseHold::buildSale()
{
    auto* box = frame(this, "XPFrame303", "Sale");
    auto* grid = new QGridLayout(box);
    int r = 0;
    auto add = [&](const char* label, QWidget* w) {
        if (label)
            grid->addWidget(new QLabel(QString::fromLatin1(label), box), r, 0);
        grid->addWidget(w, r, 1);
        ++r;
    };
    add("Holding Term", field(box, QStringLiteral("txtField_0"), QStringLiteral("#HoldingTerm"), 2));
    m_txtSalePrice = field(box, QStringLiteral("txtSalePrice"), QStringLiteral("$SalePrice"));
    add("Sale Price", m_txtSalePrice);
    m_chkSaleByCAP = new QCheckBox(QStringLiteral("Sell by CAP Rate"), box);
    m_chkSaleByCAP->setObjectName(QStringLiteral("chkSaleByCAP"));
    SetTag(m_chkSaleByCAP, QStringLiteral("*SaleByCAP"));
    add(nullptr, m_chkSaleByCAP);
    static const FieldRow rows[] = {
        {"Sale CAP %", "txtDefault_2", "%SaleCAP", 5, false},
        {"Sale Expense %", "txtDefault_3", "%SaleExpense", 5, false},
        {"Sale Cost", "txtField_4", "$SaleCost", 0, true},
        {"Sale Net", "txtField_5", "$SaleNet", 0, true},
        {"Sale Profit", "txtField_6", "$SaleProfit", 0, true},
        {"Holding Income", "txtField_7", "$HoldingIncome", 0, true},
        {"Total Return", "txtField_8", "$TotalReturn", 0, true},
        {"Inv Growth %", "txtField_10", "%InvestmentGrowth", 0, true},
        {"Annualized Return", "txtField_11", "%AnnualizedReturn", 0, true},
    };
    for (const FieldRow& row : rows)
        add(row.label, field(box, QString::fromLatin1(row.name), QString::fromLatin1(row.tag), row.maxLength, row.locked));
    grid->setRowStretch(r, 1);
    return box;
}


void frmLeaseHold::InitControls()
{
    SetGridStyle(m_grd);
    const QString captions[] = {ConfigurationRecord.CFAExp1, ConfigurationRecord.CFAExp2,
                                ConfigurationRecord.CFAExp3, ConfigurationRecord.CFAExp4};
    for (int i = 0; i < 4; ++i)
        m_lblCFAExp[i]->setText(captions[i]);
}

void frmLeaseHold::Setup(int IdAnalysis)
{
    SetLoading(true);
    SetRecordId(0);
    InitControls();
    bool found = false;
    if (IdAnalysis != 0) {
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Analysis WHERE IdAnalysis = ?"), {IdAnalysis});
        if (rs && !rs->IsEOF()) {
            m_engine.ReadRS(*rs);
            setWindowTitle(QStringLiteral("Editing Analysis"));
            SetRecordId(rs->field(QStringLiteral("IdAnalysis")).toInt());
            found = true;
        }
    }
    if (!found) {
        // A new analysis, or one deleted meanwhile: it opens as new and saves as a new row.
        m_engine.ReadData(CollectControls());
        setWindowTitle(QStringLiteral("Adding New Analysis"));
    }
    UpdateDisplay(true);
    m_txtSalePrice->setEnabled(!m_engine.SaleByCAP);
    QCoreApplication::processEvents();
    SetLoading(false);
    ClearChanged();
    show();
}

void frmLeaseHold::UpdateDisplay(bool SkipRead)
{
    if (!SkipRead)
        m_engine.ReadData(CollectControls());
    TaggedControls loaded;
    if (IsLoading()) {
        loaded = CollectControls();
        m_engine.WriteData(loaded);
    }
    auto* stack = static_cast<QStackedLayout*>(m_grd->parentWidget()->layout());
    if (!m_engine.ReCalc()) {
        if (IsLoading()) {
            ShowLoadedInputs(loaded);
            stack->setCurrentWidget(m_fraNoHoldData);
        }
        ShowCalculationError();
        return;
    }
    TaggedControls controls = CollectControls();
    m_engine.WriteData(controls);
    ApplyControls(controls);
    if (m_engine.HoldData()) {
        stack->setCurrentWidget(m_grd);
        FlexGridTarget target(m_grd);
        m_engine.ShowGrid(target);
        AutoSizeGridColumns(m_grd, this, 1, 0, 0);
    } else {
        stack->setCurrentWidget(m_fraNoHoldData);
    }
}

void frmLeaseHold::onFieldLeft(QWidget*)
{
    if (!IsLoading())
        UpdateDisplay(false);
}

void frmLeaseHold::runCommand(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpContents(this);
    else if (tag == QLatin1String("PRINT"))
    {
        QString why;
        const bool written = m_engine.PrintAnalysis(&why);
        RunScratchReport(written, why, this);
    }
    else if (tag == QLatin1String("CANCEL"))
        close();
    else if (tag == QLatin1String("CLOSE"))
        SaveAndClose();
}

bool frmLeaseHold::SaveAndClose()
{
    return SaveRow(m_txtDescription, QStringLiteral("Analysis"), QStringLiteral("IdAnalysis"), dbType::Analysis, [this](Recordset& rs) {
        m_engine.ReadData(CollectControls());
        return m_engine.WriteRS(rs);
    });
}

void frmLeaseHold::restoreDefaults()
{
    m_engine.ReadData(CollectControls());
    m_engine.LoadDefaults();
    TaggedControls controls = CollectControls();
    m_engine.WriteData(controls);
    ApplyControls(controls);
}

void frmLeaseHold::saveDefaults()
{
    m_engine.ReadData(CollectControls());
    m_engine.SaveDefaults();
}
