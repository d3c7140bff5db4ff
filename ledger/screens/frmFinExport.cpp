#include "frmFinExport.h"

#include "ColumnRule.h"
#include "CommonDialogs.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "Globals.h"
#include "Prompt.h"
#include "Recordset.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int IdRole = Qt::UserRole;

// Counts sort as numbers, names as text without regard to case.
class AccountLine : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 1)
            return text(1).toInt() < other.text(1).toInt();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QRadioButton* option(const QString& name, int index, const QString& caption, QWidget* parent)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(ArrayElementName(name, index));
    return b;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
} // namespace

frmFinExport::frmFinExport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFinExport"));
    setWindowTitle(QStringLiteral("Moravex Financial Data Export"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_tab1 = new QTabWidget(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    auto* selections = new QWidget(m_tab1);
    auto* options = new QWidget(m_tab1);
    m_tab1->addTab(selections, QStringLiteral("Export Selections"));
    m_tab1->addTab(options, QStringLiteral("Options"));

    auto* fraAccounts = new QGroupBox(QStringLiteral("Account Selection"), selections);
    fraAccounts->setObjectName(QStringLiteral("fraAccounts"));
    m_lstAccounts = new QTreeWidget(fraAccounts);
    m_lstAccounts->setObjectName(QStringLiteral("lstAccounts"));
    m_lstAccounts->setRootIsDecorated(false);
    m_lstAccounts->setSortingEnabled(true);
    m_lstAccounts->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lstAccounts->setMinimumSize(260, 200);
    m_chkShowCount = checkBox("chkShowCount", QStringLiteral("&Show Count"), fraAccounts);
    auto* accountsLayout = new QVBoxLayout(fraAccounts);
    accountsLayout->addWidget(m_lstAccounts, 1);
    accountsLayout->addWidget(m_chkShowCount);

    auto* fraRecords = new QGroupBox(QStringLiteral("Record Selection"), selections);
    fraRecords->setObjectName(QStringLiteral("fraRecords"));
    const QString rangeCaptions[] = {QStringLiteral("Ne&w Transactions"), QStringLiteral("All &Transactions"),
                                     QStringLiteral("&Date Range")};
    auto* rangeGroup = new QButtonGroup(this);
    auto* recordsLayout = new QGridLayout(fraRecords);
    for (int i = 0; i < 3; ++i) {
        m_optTransRange[i] = option(QStringLiteral("optTransRange"), i, rangeCaptions[i], fraRecords);
        rangeGroup->addButton(m_optTransRange[i], i);
        recordsLayout->addWidget(m_optTransRange[i], i, 0, 1, 2);
    }
    m_lblTransStart = new QLabel(QStringLiteral("Start"), fraRecords);
    m_lblTransStart->setObjectName(QStringLiteral("lblTransStart"));
    m_lblTransEnd = new QLabel(QStringLiteral("End"), fraRecords);
    m_lblTransEnd->setObjectName(QStringLiteral("lblTransEnd"));
    m_dpTransStart = new DatePicker(fraRecords);
    m_dpTransStart->setObjectName(QStringLiteral("dpTransStart"));
    m_dpTransStart->SetAllowEmpty(false);
    m_dpTransEnd = new DatePicker(fraRecords);
    m_dpTransEnd->setObjectName(QStringLiteral("dpTransEnd"));
    m_dpTransEnd->SetAllowEmpty(false);
    m_lblTransStart->setBuddy(m_dpTransStart);
    m_lblTransEnd->setBuddy(m_dpTransEnd);
    recordsLayout->addWidget(m_lblTransStart, 3, 0);
    recordsLayout->addWidget(m_dpTransStart, 3, 1);
    recordsLayout->addWidget(m_lblTransEnd, 4, 0);
    recordsLayout->addWidget(m_dpTransEnd, 4, 1);

    auto* fraOutput = new QGroupBox(QStringLiteral("Output Options"), selections);
    fraOutput->setObjectName(QStringLiteral("fraOutput"));
    const QString formatCaptions[] = {QStringLiteral("CS&V (Excel) Export"), QStringLiteral("&QIF (Quicken) Export"),
                                      QStringLiteral("&IIF (QuickBooks) Export")};
    auto* formatGroup = new QButtonGroup(this);
    auto* outputLayout = new QVBoxLayout(fraOutput);
    for (int i = 0; i < 3; ++i) {
        m_optFinType[i] = option(QStringLiteral("optFinType"), i, formatCaptions[i], fraOutput);
        formatGroup->addButton(m_optFinType[i], i);
        outputLayout->addWidget(m_optFinType[i]);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(fraRecords);
    right->addWidget(fraOutput);
    right->addStretch(1);
    auto* selectionsLayout = new QHBoxLayout(selections);
    selectionsLayout->addWidget(fraAccounts, 1);
    selectionsLayout->addLayout(right);

    auto* fraGeneral = new QGroupBox(QStringLiteral("General Options"), options);
    fraGeneral->setObjectName(QStringLiteral("fraGeneral"));
    m_chkMarkExported = checkBox("chkMarkExported", QStringLiteral("&Mark items as Exported"), fraGeneral);
    m_chkLimitLength =
        checkBox("chkLimitLength", QStringLiteral("&Limit exported account names to 15 characters"), fraGeneral);
    auto* generalLayout = new QVBoxLayout(fraGeneral);
    generalLayout->addWidget(m_chkMarkExported);
    generalLayout->addWidget(m_chkLimitLength);
    generalLayout->addStretch(1);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(fraGeneral);

    auto* commands = new QHBoxLayout;
    const struct {
        int index;
        const char* tag;
        const char* caption;
    } buttons[] = {{2, "HELP", "&Help"}, {4, "EXPORT", "&Export"}, {5, "CLOSE", "&Close"}};
    for (const auto& button : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(button.caption), this);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), button.index));
        SetTag(b, QString::fromLatin1(button.tag));
        connect(b, &QPushButton::clicked, this, &frmFinExport::cmdAction_Click);
        m_cmdAction << b;
        if (button.index == 4)
            commands->addStretch(1);
        commands->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab1, 1);
    layout->addLayout(commands);

    m_mnuPopup = new QMenu(this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* all = m_mnuPopup->addAction(QStringLiteral("Check &All"));
    all->setObjectName(QStringLiteral("mnuCheckAll"));
    QAction* none = m_mnuPopup->addAction(QStringLiteral("Check &None"));
    none->setObjectName(QStringLiteral("mnuCheckNone"));
    connect(all, &QAction::triggered, this, [this] { checkAll(true); });
    connect(none, &QAction::triggered, this, [this] { checkAll(false); });
    connect(m_lstAccounts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuPopup->popup(m_lstAccounts->viewport()->mapToGlobal(at)); });

    setTabOrder(m_lstAccounts, m_chkShowCount);
    setTabOrder(m_chkShowCount, m_optTransRange[0]);
    setTabOrder(m_optTransRange[0], m_dpTransStart);
    setTabOrder(m_dpTransStart, m_dpTransEnd);
    setTabOrder(m_dpTransEnd, m_optFinType[0]);

    // Load.
    RestoreFormPosition(this);
    m_settings = FinExportSettings::Load();
    m_optFinType[m_settings.FinType]->setChecked(true);
    m_optTransRange[m_settings.TransRange]->setChecked(true);
    m_dpTransStart->SetCurrentDate(m_settings.TransStart);
    m_dpTransEnd->SetCurrentDate(m_settings.TransEnd);
    m_chkMarkExported->setChecked(m_settings.MarkExported);
    m_chkShowCount->setChecked(m_settings.ShowCount);
    m_chkLimitLength->setChecked(m_settings.LimitLength);
    EnableDateRange();
    LoadAccountList(true);
    m_tab1->setCurrentIndex(0);

    connect(formatGroup, &QButtonGroup::idClicked, this, &frmFinExport::optFinType_Click);
    connect(rangeGroup, &QButtonGroup::idClicked, this, &frmFinExport::optTransRange_Click);
    connect(m_dpTransStart, &DatePicker::CurrentDateChanged, this, &frmFinExport::dpTransStart_Change);
    connect(m_dpTransEnd, &DatePicker::CurrentDateChanged, this, &frmFinExport::dpTransEnd_Change);
    connect(m_chkShowCount, &QCheckBox::clicked, this, &frmFinExport::chkShowCount_Click);
    connect(m_chkMarkExported, &QCheckBox::clicked, this, [this](bool on) { m_settings.MarkExported = on; });
    connect(m_chkLimitLength, &QCheckBox::clicked, this, [this](bool on) { m_settings.LimitLength = on; });
    m_loading = false;
}

void frmFinExport::NotifyUpdate(int, int, int) {}

void frmFinExport::closeEvent(QCloseEvent* event)
{
    m_settings.SortedColumn = m_lstAccounts->header()->sortIndicatorSection() + 1;
    m_settings.SortOrder = m_lstAccounts->header()->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0;
    m_settings.Save();
    SaveFormPosition(this);
    event->accept();
}

void frmFinExport::EnableDateRange()
{
    const bool on = m_settings.TransRange == FinExport::DateRange;
    for (QWidget* w : {static_cast<QWidget*>(m_dpTransStart), static_cast<QWidget*>(m_dpTransEnd),
                       static_cast<QWidget*>(m_lblTransStart), static_cast<QWidget*>(m_lblTransEnd)})
        w->setEnabled(on);
}

QList<int> frmFinExport::GetSelectedAccounts() const
{
    QList<int> ids;
    for (int i = 0; i < m_lstAccounts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = m_lstAccounts->topLevelItem(i);
        if (line->checkState(0) == Qt::Checked)
            ids << line->data(0, IdRole).toInt();
    }
    return ids;
}

void frmFinExport::LoadAccountList(bool RestoreSort)
{
    const QList<int> selected = GetSelectedAccounts();
    const QSet<int> ticked(selected.begin(), selected.end());
    int sortColumn = m_lstAccounts->header()->sortIndicatorSection();
    Qt::SortOrder order = m_lstAccounts->header()->sortIndicatorOrder();
    if (RestoreSort) {
        sortColumn = m_settings.SortedColumn - 1;
        order = m_settings.SortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    m_lstAccounts->setSortingEnabled(false);
    m_lstAccounts->clear();
    const bool count = m_settings.ShowCount;
    m_lstAccounts->setColumnCount(count ? 2 : 1);
    m_lstAccounts->setHeaderLabels(count ? QStringList{QStringLiteral("Account Name"), QStringLiteral("Count")}
                                         : QStringList{QStringLiteral("Account Name")});
    // The count keeps a fifth of the width, clear of the scroll bar.
    ShareColumns(m_lstAccounts, count ? std::vector<double>{0.70, 0.20} : std::vector<double>{0.90});

    if (auto rs = db_OpenRecordset(QStringLiteral("SELECT IdAccount, ShowAs FROM Account"))) {
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int id = rs->field(QStringLiteral("IdAccount")).toInt();
            auto* line = new AccountLine(m_lstAccounts);
            line->setText(0, QLatin1Char(' ') + rs->field(QStringLiteral("ShowAs")).toString());
            line->setData(0, IdRole, id);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(0, ticked.contains(id) ? Qt::Checked : Qt::Unchecked);
            if (count) {
                line->setText(1, QString::number(CountFinTransactions(id, m_settings)));
                line->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    if (sortColumn < 0 || sortColumn >= m_lstAccounts->columnCount())
        sortColumn = 0;
    m_lstAccounts->setSortingEnabled(true);
    m_lstAccounts->sortByColumn(sortColumn, order);
}

void frmFinExport::ExportTransactions()
{
    QString lastFile = m_settings.LastFileName;
    if (lastFile.isEmpty())
        lastFile = AppPath + QStringLiteral("export");
    const QList<int> accounts = GetSelectedAccounts();
    if (m_settings.FinType == FinExport::Qif && accounts.size() > 1) {
        ShowMessage(QStringLiteral("Quicken can only export one account at a time, please just check one account."),
                    QStringLiteral("QIF Export Error"), PromptKind::Information, this);
        return;
    }
    if (accounts.isEmpty()) {
        ShowMessage(QStringLiteral("No accounts selected for export."), QStringLiteral("Select Accounts"),
                    PromptKind::Information, this);
        return;
    }
    if (m_settings.FinType == FinExport::Iif)
        ShowMessage(QStringLiteral("If you do not already have matching bank account names set up, Quickbooks will "
                                   "create them for you.\r\n\r\nIf you do not have matching income and expense "
                                   "accounts set up these will also be created for you,\r\nhowever they will set up "
                                   "as 'Bank' type accounts. Once imported into Quickbooks, you will need to go "
                                   "to\r\nthe 'Chart of Accounts' and edit each account type to be either Income or "
                                   "Expense."),
                    QStringLiteral("Quickbooks Note"), PromptKind::Information, this);

    const QString extension = FinExportExtension(m_settings.FinType);
    clsCDL* cdl = CommonDialogs();
    cdl->SetDefExt(extension);
    cdl->SetFileName(lastFile + QLatin1Char('.') + extension);
    cdl->SetTitle(QStringLiteral("Select Export File"));
    cdl->SetFilter(FinExportFilter(m_settings.FinType));
    if (!cdl->ShowSave()) {
        LoadAccountList(false);
        return;
    }
    const QString path = cdl->FileName();
    const FinExportResult result = ExportFinTransactions(path, accounts, m_settings);
    if (!result.ok) {
        ShowMessage(result.error, QStringLiteral("Export Failed"), PromptKind::Warning, this);
        LoadAccountList(false);
        return;
    }
    ShowMessage(result.records > 0 ? QString::number(result.records) + QStringLiteral(" records successfully exported.")
                                   : QStringLiteral("No records found for export."),
                QStringLiteral("Export Success"), PromptKind::Information, this);
    const QFileInfo chosen(path);
    m_settings.LastFileName = chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName();
    m_settings.Save();
    LoadAccountList(false);
}

void frmFinExport::cmdAction_Click()
{
    const QString tag = Tag(sender());
    if (tag == QLatin1String("EXPORT"))
        ExportTransactions();
    else if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CLOSE"))
        close();
}

void frmFinExport::optFinType_Click(int index) { m_settings.FinType = index; }

void frmFinExport::optTransRange_Click(int index)
{
    m_settings.TransRange = index;
    EnableDateRange();
    LoadAccountList(false);
}

void frmFinExport::dpTransStart_Change() { dateChanged(m_dpTransStart, m_settings.TransStart, true); }

void frmFinExport::dpTransEnd_Change() { dateChanged(m_dpTransEnd, m_settings.TransEnd, false); }

void frmFinExport::dateChanged(DatePicker* picker, QDate& setting, bool isStart)
{
    if (m_loading)
        return;
    const QDate start = m_dpTransStart->CurrentDate();
    const QDate end = m_dpTransEnd->CurrentDate();
    if (end < start) {
        ShowMessage(isStart ? QStringLiteral("Start Date must be earlier than End Date")
                            : QStringLiteral("End Date must be later than Start Date"),
                    QStringLiteral("Check Date Selections"), PromptKind::Information, this);
        const QSignalBlocker hold(picker);
        picker->SetCurrentDate(setting);
        return;
    }
    setting = picker->CurrentDate();
    LoadAccountList(false);
}

void frmFinExport::chkShowCount_Click()
{
    m_settings.ShowCount = m_chkShowCount->isChecked();
    LoadAccountList(false);
}

void frmFinExport::checkAll(bool ticked)
{
    for (int i = 0; i < m_lstAccounts->topLevelItemCount(); ++i)
        m_lstAccounts->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}
