#include "Lease_Ledger.h"

#include "Broadcast.h"
#include "ColumnRule.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "Format.h"
#include "HighlightedItem.h"
#include "LeasePosting.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "RentCharges.h"
#include "RentLog.h"
#include "ScreenRegistry.h"
#include "frmTransaction.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kRentPayment = QStringLiteral("frmRentPayment");

enum Hidden { IdRole = Qt::UserRole, FlagsRole, SortRole };

const struct {
    const char* caption;
    int mode;
    int rentLogClass;
} kTabs[] = {{"Rent", Lease_Ledger::Rent, 1},
             {"Rent History", Lease_Ledger::RentHistory, 1},
             {"Subsidy", Lease_Ledger::Subsidy, 2},
             {"Subsidy History", Lease_Ledger::SubsidyHistory, 2},
             {"Deposit", Lease_Ledger::Deposit, 3},
             {"Deposit History", Lease_Ledger::DepositHistory, 3},
             {"Option Credits", Lease_Ledger::OptionCredits, 4}};

bool isHistory(int mode)
{
    return mode == Lease_Ledger::RentHistory || mode == Lease_Ledger::SubsidyHistory ||
           mode == Lease_Ledger::DepositHistory;
}

// Dates sort by their yyyymmdd key and amounts by value; the other columns by text.
class LedgerItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0)
            return data(0, SortRole).toString() < other.data(0, SortRole).toString();
        if (column == 3)
            return data(3, SortRole).toLongLong() < other.data(3, SortRole).toLongLong();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};
} // namespace

Lease_Ledger::Lease_Ledger(QWidget* parent) : HostedPanel(parent)
{
    setObjectName(QStringLiteral("ucLL"));
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    for (const auto& tab : kTabs)
        m_tab1->addTab(QString::fromLatin1(tab.caption));

    m_lvw = new QTreeWidget(this);
    m_lvw->setObjectName(QStringLiteral("lvw"));
    m_lvw->setRootIsDecorated(false);
    m_lvw->setUniformRowHeights(true);
    m_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvw->setAllColumnsShowFocus(true);
    m_lvw->setHeaderLabels({QStringLiteral("Date Posted"), QStringLiteral("Category"), QStringLiteral("Description"),
                            QStringLiteral("Amount")});
    m_lvw->header()->setSectionsClickable(true);
    m_lvw->header()->setStretchLastSection(false);
    m_lvw->setContextMenuPolicy(Qt::CustomContextMenu);

    const auto button = [this](const QString& name, const char* caption, const char* tag) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        SetTag(b, QString::fromLatin1(tag));
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const QString& name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(name);
        return l;
    };
    m_cmdRent = button(QStringLiteral("cmdRent"), "&Pay", "PAY");
    // The lease screen's menus and buttons take F, A, D, R, H and C; the panel's keys keep clear.
    m_cmdCharge = button(QStringLiteral("cmdCharge"), "Char&ge", "CHARGE");
    m_cmdRefund = button(QStringLiteral("cmdRefund"), "Ref&und", "REFUND");
    m_lblRent = label(QStringLiteral("lblRent"), "Make a payment from tenant");
    m_lblCharge = label(QStringLiteral("lblCharge"), "Charge deposit for damages");
    m_lblRefund = label(QStringLiteral("lblRefund"), "Refund deposit to tenant");
    const char* editCaptions[] = {"&Add", "&Edit", "Dele&te"};
    const char* editTags[] = {"ADD", "EDIT", "DELETE"};
    const char* editLabels[] = {"Add a new item", "Edit an existing item", "Delete an existing item"};
    for (int i = 0; i < 3; ++i) {
        m_cmdEdit[i] = button(ArrayElementName(QStringLiteral("cmdEdit"), i), editCaptions[i], editTags[i]);
        m_lblEdit[i] = label(ArrayElementName(QStringLiteral("lblEdit"), i), editLabels[i]);
        connect(m_cmdEdit[i], &QPushButton::clicked, this, [this, i] {
            const QString tag = Tag(m_cmdEdit[i]);
            if (tag == QLatin1String("ADD"))
                Add();
            else if (tag == QLatin1String("EDIT"))
                Edit();
            else if (tag == QLatin1String("DELETE"))
                Delete();
        });
    }

    auto* commands = new QGridLayout;
    const QPushButton* left[] = {m_cmdRent, m_cmdCharge, m_cmdRefund};
    QLabel* leftLabels[] = {m_lblRent, m_lblCharge, m_lblRefund};
    for (int row = 0; row < 3; ++row) {
        commands->addWidget(const_cast<QPushButton*>(left[row]), row, 0);
        commands->addWidget(leftLabels[row], row, 1);
        commands->addWidget(m_cmdEdit[row], row, 2);
        commands->addWidget(m_lblEdit[row], row, 3);
    }
    commands->setColumnStretch(1, 1);
    commands->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tab1);
    layout->addWidget(m_lvw, 1);
    layout->addLayout(commands);

    m_mnuOptions = new QMenu(QStringLiteral("Option"), this);
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    const auto item = [this](const char* name, const char* caption, auto slot) {
        QAction* a = m_mnuOptions->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_mnuAdd = item("mnuAdd", "&Add", [this] { Add(); });
    item("mnuEdit", "&Edit", [this] { Edit(); });
    m_mnuDelete = item("mnuDelete", "&Delete", [this] { Delete(); });
    m_mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    item("mnuSelectAll", "&Select All", [this] { m_lvw->selectAll(); });
    item("mnuSelectRent", "Select &Rent Charges", [this] { SelectByFlags(true); });
    item("mnuSelectOther", "Select &Other Items", [this] { SelectByFlags(false); });

    connect(m_cmdRent, &QPushButton::clicked, this, &Lease_Ledger::Pay);
    connect(m_cmdCharge, &QPushButton::clicked, this, [this] { DepositTransaction(false); });
    connect(m_cmdRefund, &QPushButton::clicked, this, [this] { DepositTransaction(true); });
    connect(m_tab1, &QTabBar::currentChanged, this, &Lease_Ledger::tabChanged);
    connect(m_lvw, &QTreeWidget::itemDoubleClicked, this, &Lease_Ledger::Edit);
    connect(m_lvw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuOptions->popup(m_lvw->viewport()->mapToGlobal(at)); });
    connect(m_lvw->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
        m_sortColumn = column;
        m_lvw->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });

    ShareColumns(m_lvw, {0.18, 0.30, 0.30, 0.18});
    RefreshTabs();
    m_tab = m_tab1->currentIndex();
    DisableCommands();
}


void Lease_Ledger::setIdLease(int id)
{
    m_idLease = id;
    RefreshTabs();
    m_tab = -1;
    tabChanged(0);
}

void Lease_Ledger::setShowSubsidy(bool on)
{
    m_showSubsidy = on;
    RefreshTabs();
}

void Lease_Ledger::setShowOption(bool on)
{
    m_showOption = on;
    RefreshTabs();
}

void Lease_Ledger::SetRecord(int type, int id)
{
    if (type == dbType::Lease)
        setIdLease(id);
}

void Lease_Ledger::Refresh() { LoadList(); }

void Lease_Ledger::NotifyUpdate(int type, int, int)
{
    if (type == dbType::RentLog)
        LoadList();
}

void Lease_Ledger::RefreshTabs()
{
    m_tab1->setTabEnabled(2, m_showSubsidy);
    m_tab1->setTabEnabled(3, m_showSubsidy);
    m_tab1->setTabEnabled(6, m_showOption);
    m_tab1->setCurrentIndex(0);
}

void Lease_Ledger::DisableCommands()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdRent, m_lblRent, m_cmdCharge, m_lblCharge, m_cmdRefund,
                                                      m_lblRefund, m_cmdEdit[1], m_lblEdit[1]})
        w->setEnabled(false);
    EnableAddDelete(false);
}

void Lease_Ledger::EnableAddDelete(bool enabled)
{
    // New lines open on the charge editor; while it is not part of the program Add stays off.
    const bool canAdd = enabled && CanOpenRecordEditor(dbType::RentLog);
    m_cmdEdit[0]->setEnabled(canAdd);
    m_lblEdit[0]->setEnabled(canAdd);
    m_mnuAdd->setEnabled(canAdd);
    m_cmdEdit[2]->setEnabled(enabled);
    m_lblEdit[2]->setEnabled(enabled);
    m_mnuDelete->setEnabled(enabled);
}

void Lease_Ledger::tabChanged(int index)
{
    if (index == m_tab)
        return;
    m_tab = index;
    DisableCommands();
    if (m_idLease != 0) {
        m_cmdEdit[1]->setEnabled(true);
        m_lblEdit[1]->setEnabled(true);
        const QString caption = m_tab1->tabText(index);
        for (const auto& tab : kTabs) {
            if (caption != QLatin1String(tab.caption))
                continue;
            m_mode = tab.mode;
            m_class = tab.rentLogClass;
            const bool pending = m_mode == Rent || m_mode == Subsidy || m_mode == Deposit;
            // Payments are taken on the rent payment screen; without it Pay stays off.
            const bool canPay = pending && HasScreen(kRentPayment);
            m_cmdRent->setEnabled(canPay);
            m_lblRent->setEnabled(canPay);
            const bool deposits = m_mode == DepositHistory;
            for (QWidget* w : std::initializer_list<QWidget*>{m_cmdCharge, m_lblCharge, m_cmdRefund, m_lblRefund})
                w->setEnabled(deposits);
            EnableAddDelete(!isHistory(m_mode));
        }
    }
    LoadList();
}

void Lease_Ledger::LoadList()
{
    QString sql = QStringLiteral("SELECT IdRentLog, Flags, DatePosted, Category, Description, Amount FROM RentLog "
                                 "WHERE (IdLease = ?) ");
    if (m_mode == Rent || m_mode == Subsidy || m_mode == Deposit)
        sql += QStringLiteral("AND (IdTransaction = 0) ");
    else if (isHistory(m_mode))
        sql += QStringLiteral("AND (IdTransaction <> 0) ");
    sql += QStringLiteral("AND (Class = ?) ORDER BY DateValue(DatePosted) DESC");
    RecordsetPtr rs = db_OpenRecordset(sql, {m_idLease, m_class});
    if (!rs)
        return;
    m_lvw->setUpdatesEnabled(false);
    m_lvw->clear();
    QList<QTreeWidgetItem*> items;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QDate posted = db_ParseDate(rs->field(2).toString());
        const Currency amount = rs->field(5).toCurrency();
        auto* item = new LedgerItem;
        item->setText(0, posted.isValid() ? db_DateText(posted) : rs->field(2).toString());
        item->setText(1, rs->field(3).toString());
        item->setText(2, rs->field(4).toString());
        item->setText(3, Format(amount, QStringLiteral("#,###.00;(#,###.00);0.00;0.00")));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, IdRole, rs->field(0).toInt());
        item->setData(0, FlagsRole, QString::number(rs->field(1).toInt()));
        item->setData(0, SortRole, posted.isValid() ? posted.toString(QStringLiteral("yyyyMMdd")) : QString());
        item->setData(3, SortRole, qlonglong(amount.raw()));
        items << item;
    }
    m_lvw->addTopLevelItems(items);
    // A sort the user chose by a column header survives the reload.
    if (m_sortColumn >= 0)
        m_lvw->sortItems(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_lvw->setUpdatesEnabled(true);
}

int Lease_Ledger::RememberedRow() const
{
    // Read from the highlight each time: a reload or a Ctrl+click takes it away, and a current
    // line the focus made is nobody's choice.
    const QTreeWidgetItem* item = OnlyHighlightedItem(m_lvw);
    return item ? item->data(0, IdRole).toInt() : 0;
}

void Lease_Ledger::Add()
{
    OpenRecordEditor(dbType::RentLog, 0, m_idLease, 0, m_class);
}

void Lease_Ledger::Edit()
{
    const int line = RememberedRow();
    if (line == 0)
        return;
    if (!isHistory(m_mode)) {
        OpenRecordEditor(dbType::RentLog, line, 0, 0, m_class);
        return;
    }
    if (const int idTransaction = GetRentLogTransaction(line); idTransaction != 0)
        OpenRecordEditor(dbType::Transaction, idTransaction, 0, 0, 0);
}

void Lease_Ledger::Delete()
{
    QList<int> selected;
    for (int i = 0; i < m_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lvw->topLevelItem(i);
        if (item->isSelected())
            selected << item->data(0, IdRole).toInt();
    }
    QString why;
    if (selected.size() < 2) {
        // The row the user sees highlighted, never one remembered from an earlier click.
        if (selected.size() == 1 && DeleteRentLogLine(m_idLease, selected.first(), &why))
            linesDeleted(why);
        return;
    }
    const PromptAnswer answer = Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Confirm Delete"),
                                        QStringLiteral("Delete all selected items?"), PromptAnswer::No, this});
    if (answer != PromptAnswer::Yes)
        return;
    // One command: every selected line goes, or none does.
    if (DeleteRentLogLines(m_idLease, selected, &why))
        linesDeleted(why);
    else
        ShowMessage(QStringLiteral("The selected items could not be deleted; none was.\n\n") + why,
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
}

void Lease_Ledger::linesDeleted(const QString& balancesFailure)
{
    if (!balancesFailure.isEmpty())
        ShowMessage(QStringLiteral("The lease's balances could not be stored:\n\n") + balancesFailure,
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
    emit LedgerChanged();
}

void Lease_Ledger::SelectByFlags(bool rent)
{
    for (int i = 0; i < m_lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lvw->topLevelItem(i);
        const bool isRent = item->data(0, FlagsRole).toString() == QLatin1String("1");
        item->setSelected(isRent == rent);
    }
}

int Lease_Ledger::GetRentLogTransaction(int IdRentLog)
{
    return db_GetResult(QStringLiteral("SELECT IdTransaction FROM RentLog WHERE IdRentLog = ?"), {IdRentLog}).toInt();
}

void Lease_Ledger::Pay()
{
    emit LedgerChanging();
    OpenScreen(kRentPayment, {0, m_idLease, m_class, false});
    LoadList();
    QString why;
    if (!PostLeaseChargesById(m_idLease, false, false, &why))
        ShowMessage(QStringLiteral("The lease could not be brought up to date:\n\n") + why, QStringLiteral("Whoa!"),
                    PromptKind::Warning, this);
    emit LedgerChanged();
}

void Lease_Ledger::DepositTransaction(bool refund)
{
    emit LedgerChanging();
    int idTenant = 0, depositAccount = 0;
    Currency balance;
    if (RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT IdTenant, DepositAccount, DepositBalance FROM Lease WHERE IdLease = ?"), {m_idLease});
        rs && !rs->IsEOF()) {
        idTenant = rs->field(0).toInt();
        depositAccount = rs->field(1).toInt();
        balance = rs->field(2).toCurrency();
    }
    frmTransaction::Presets p;
    p.FromType = dbType::Account;
    p.FromId = depositAccount;
    p.ToType = refund ? dbType::Tenant : dbType::Account;
    p.ToId = refund ? idTenant : 0;
    p.CategoryPipeIEN = refund ? QStringLiteral("Deposit Refund|2") : QStringLiteral("Deposit Charge|0");
    p.Amount = balance;
    p.Description = refund ? QStringLiteral("Deposit Refund") : QStringLiteral("Deposit Charge");
    p.IdLease = m_idLease;
    p.IdTenant = idTenant;
    p.Modality = 1;
    p.Class = TransClass::Deposit;
    p.Flags = refund ? TransFlags::DepositRefund : TransFlags::DepositCharge;
    const auto screen = std::make_unique<frmTransaction>();
    screen->Setup(0, p);
    if (screen->CancelPressed())
        return;
    LoadList();
    emit LedgerChanged();
}
