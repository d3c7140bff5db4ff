#include "MtgLog.h"

#include "AmountText.h"
#include "ChargeList.h"
#include "HighlightedItem.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "MortgagePayment.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "frmMortgagePayment.h"
#include "frmMtgLog.h"
#include "mMortgage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
const QVector<int> kShares = {11, 14, 25, 10, 10, 10, 10, 10};
enum Command { Add = 0, Edit = 1, Delete = 2, Payment = 3 };
enum SelectRule { SelectAll, SelectBase, SelectOther };
} // namespace

MtgLog::MtgLog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucMtgLog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* band = new QHBoxLayout;
    const struct {
        const char* caption;
        const char* tag;
    } commands[] = {{"&Add", "ADD"}, {"&Edit", "EDIT"}, {"Dele&te", "DELETE"}, {"&Make Payment", "PAYMENT"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(commands[i].caption), this);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdEdit"), i));
        SetTag(b, QString::fromLatin1(commands[i].tag));
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, b] { RunCommand(Tag(b)); });
        if (i == Payment)
            band->addStretch(1);
        band->addWidget(b);
        m_cmdEdit[i] = b;
    }
    layout->addLayout(band);
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(QStringLiteral("Payment Due"));
    m_tab1->addTab(QStringLiteral("Payment History"));
    layout->addWidget(m_tab1);
    m_lvw = ChargeList::make(QStringLiteral("lvw"),
                             {QStringLiteral("Date Posted"), QStringLiteral("Category"), QStringLiteral("Description"),
                              QStringLiteral("Principal"), QStringLiteral("Paydown"), QStringLiteral("Interest"),
                              QStringLiteral("Other"), QStringLiteral("Total")},
                             this);
    m_lvw->sortByColumn(0, Qt::DescendingOrder);
    ChargeList::keepColumnShares(m_lvw, kShares);
    layout->addWidget(m_lvw, 1);

    m_mnuOptions = new QMenu(QStringLiteral("Option"), this);
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    const auto entry = [this](const char* name, const char* caption) {
        QAction* a = m_mnuOptions->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_mnuAdd = entry("mnuAdd", "&Add");
    connect(m_mnuAdd, &QAction::triggered, this, [this] { RunCommand(QStringLiteral("ADD")); });
    connect(entry("mnuEdit", "&Edit"), &QAction::triggered, this, [this] { RunCommand(QStringLiteral("EDIT")); });
    m_mnuDelete = entry("mnuDelete", "&Delete");
    connect(m_mnuDelete, &QAction::triggered, this, [this] { RunCommand(QStringLiteral("DELETE")); });
    m_mnuOptions->addSeparator();
    connect(entry("mnuSelectAll", "&Select All"), &QAction::triggered, this, [this] { select(SelectAll); });
    connect(entry("mnuSelectPI", "Select &Mortgage Charges"), &QAction::triggered, this,
            [this] { select(SelectBase); });
    connect(entry("mnuSelectOther", "Select &Other Items"), &QAction::triggered, this,
            [this] { select(SelectOther); });
    enableAddDelete(false);

    connect(m_tab1, &QTabBar::currentChanged, this, [this](int index) {
        const int old = m_tab;
        m_tab = index;
        tabChanged(index, old);
    });
    connect(m_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { edit(); });
    connect(m_lvw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuOptions->popup(m_lvw->viewport()->mapToGlobal(at)); });
}

void MtgLog::setIdMortgage(int id)
{
    m_idMortgage = id;
    // The strip follows the mode, so what it shows is what the list holds.
    {
        const QSignalBlocker quiet(m_tab1);
        m_tab1->setCurrentIndex(0);
    }
    m_tab = 0;
    tabChanged(0, -1);
}

void MtgLog::tabChanged(int newTab, int oldTab)
{
    if (newTab == oldTab)
        return;
    if (m_idMortgage != 0) {
        m_cmdEdit[Edit]->setEnabled(true);
        m_cmdEdit[Payment]->setEnabled(true);
        const QString caption = m_tab1->tabText(newTab);
        if (caption == QLatin1String("Payment Due")) {
            m_mode = PaymentDue;
            enableAddDelete(true);
        } else if (caption == QLatin1String("Payment History")) {
            m_mode = PaymentHistory;
            enableAddDelete(false);
        }
    } else {
        for (QPushButton* b : m_cmdEdit)
            b->setEnabled(false);
        enableAddDelete(false);
    }
    LoadList();
}

void MtgLog::enableAddDelete(bool enabled)
{
    m_cmdEdit[Add]->setEnabled(enabled);
    m_cmdEdit[Delete]->setEnabled(enabled);
    m_mnuAdd->setEnabled(enabled);
    m_mnuDelete->setEnabled(enabled);
}

void MtgLog::NotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::MortgageLog)
        LoadList();
}

void MtgLog::LoadList()
{
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT IdMortgageLog, Flags, DatePosted, Category, Description, Principal, Paydown, Interest, "
                       "Other, Total FROM MortgageLog WHERE (IdMortgage = ?) %1 ORDER BY DateValue(DatePosted) DESC")
            .arg(m_mode == PaymentDue ? QStringLiteral("AND (IdTransaction = 0)")
                                      : QStringLiteral("AND (IdTransaction <> 0)")),
        {m_idMortgage}, true);
    if (!rs)
        return; // a failed query leaves the list as it was
    m_lvw->setUpdatesEnabled(false);
    const int column = m_lvw->sortColumn();
    const Qt::SortOrder order = m_lvw->header()->sortIndicatorOrder();
    m_lvw->setSortingEnabled(false);
    m_lvw->clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto* item = new ChargeList::Item(m_lvw);
        const QDate posted = rs->field(QStringLiteral("DatePosted")).toDate();
        item->setText(0, posted.toString(QStringLiteral("MM/dd/yyyy")));
        item->setData(0, ChargeList::SortKeyRole, posted.toString(QStringLiteral("yyyyMMdd")));
        item->setData(0, ChargeList::IdRole, rs->field(QStringLiteral("IdMortgageLog")).toInt());
        item->setData(1, ChargeList::IdRole, rs->field(QStringLiteral("Flags")).toInt());
        item->setText(1, rs->field(QStringLiteral("Category")).toString());
        item->setText(2, rs->field(QStringLiteral("Description")).toString());
        int col = 3;
        for (const char* name : {"Principal", "Paydown", "Interest", "Other", "Total"}) {
            const Currency value = rs->field(QLatin1String(name)).toCurrency();
            item->setText(col, AmountText::amount(value));
            item->setData(col, ChargeList::SortKeyRole, value.toDouble());
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
            ++col;
        }
    }
    m_lvw->setSortingEnabled(true);
    m_lvw->sortByColumn(column, order);
    m_lvw->setUpdatesEnabled(true);
}

int MtgLog::GetTransactionId(int IdMortgageLog) const
{
    return db_GetResult(QStringLiteral("SELECT IdTransaction FROM MortgageLog WHERE IdMortgageLog = ?"),
                        {IdMortgageLog})
        .toInt();
}

void MtgLog::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("ADD")) {
        frmMtgLog editor(window());
        editor.Setup(0, m_idMortgage);
    } else if (tag == QLatin1String("EDIT")) {
        edit();
    } else if (tag == QLatin1String("DELETE")) {
        remove();
    } else if (tag == QLatin1String("PAYMENT")) {
        frmMortgagePayment::SharedInstance()->Setup(0, m_idMortgage, false);
    }
}

int MtgLog::SelectedId() const
{
    const QTreeWidgetItem* item = OnlyHighlightedItem(m_lvw);
    return item ? item->data(0, ChargeList::IdRole).toInt() : 0;
}

void MtgLog::edit()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    if (m_mode == PaymentDue) {
        OpenRecordEditor(dbType::MortgageLog, id);
    } else if (const int idTransaction = GetTransactionId(id); idTransaction != 0) {
        OpenRecordEditor(dbType::Transaction, idTransaction);
    }
}

void MtgLog::remove()
{
    const QList<QTreeWidgetItem*> selected = ChargeList::selectedInOrder(m_lvw);
    if (selected.size() > 1) {
        if (Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Confirm Delete"),
                    QStringLiteral("Delete all selected items?"), PromptAnswer::No, this}) != PromptAnswer::Yes)
            return;
        QVector<int> ids;
        for (QTreeWidgetItem* item : selected)
            ids << item->data(0, ChargeList::IdRole).toInt();
        QString why;
        if (!DeleteMortgageCharges(ids, &why))
            ShowMessage(QStringLiteral("The items could not be deleted; none was changed.\n\n") + why,
                        QStringLiteral("Error!"), PromptKind::Warning, this);
        return;
    }
    // The one highlighted row is the one meant, whichever row was clicked last.
    if (const int id = SelectedId(); id != 0)
        db_DeleteRecord(dbType::MortgageLog, id, true, false);
}

void MtgLog::select(int rule)
{
    for (int r = 0; r < m_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_lvw->topLevelItem(r);
        const bool base = item->data(1, ChargeList::IdRole).toInt() == MtgLogBase;
        item->setSelected(rule == SelectAll || (rule == SelectBase && base) || (rule == SelectOther && !base));
    }
}
