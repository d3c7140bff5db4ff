#include "frmMortgagePayment.h"

#include "AmountText.h"
#include "AutoEvents.h"
#include "ChargeList.h"
#include "HighlightedItem.h"
#include "CommandButtons.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "Clock.h"
#include "Deletion.h"
#include "Prompt.h"
#include "RecordEditor.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "Shell.h"
#include "WindowPositions.h"
#include "mMortgage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPaymentType = QStringLiteral("Mortgage Payment");
constexpr int kTransactionForm = 7;
const QVector<int> kShares = {19, 8, 22, 34, 14};
enum Group { All, PaymentKind, OtherKind, None };

// Base instalments (1), insurance (5) and late fees (7) are the payment kind: odd flags.
bool inGroup(const ChargeLine& c, int group)
{
    const bool payment = c.Flags % 2 != 0;
    return group == All || (group == PaymentKind && payment) || (group == OtherKind && !payment);
}

QComboBox* fixedPartyKind(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItem(QStringLiteral("Account"));
    combo->setEnabled(false);
    return combo;
}
} // namespace

frmMortgagePayment* frmMortgagePayment::SharedInstance()
{
    static QPointer<frmMortgagePayment> shared;
    if (!shared)
        shared = new frmMortgagePayment;
    return shared;
}

frmMortgagePayment::frmMortgagePayment(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMortgagePayment"));
    setWindowTitle(QStringLiteral("Mortgage Payment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);

    auto* detail = new QGroupBox(QStringLiteral("Transaction Detail"), this);
    detail->setObjectName(QStringLiteral("XPFrame302"));
    auto* grid = new QGridLayout(detail);
    m_cboPaymentType = new QComboBox(detail);
    m_cboPaymentType->setObjectName(QStringLiteral("cboPaymentType"));
    m_cboFrom = new QComboBox(detail);
    m_cboFrom->setObjectName(QStringLiteral("cboFrom"));
    m_cboTo = new QComboBox(detail);
    m_cboTo->setObjectName(QStringLiteral("cboTo"));
    m_dpEffectiveDate = new DatePicker(detail);
    m_dpEffectiveDate->setObjectName(QStringLiteral("dpEffectiveDate"));
    m_dpEffectiveDate->SetAllowEmpty(false);
    m_txtDescription = new QLineEdit(detail);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_txtCheckNumber = new QLineEdit(detail);
    m_txtCheckNumber->setObjectName(QStringLiteral("txtCheckNumber"));
    grid->addWidget(new QLabel(QStringLiteral("Type"), detail), 0, 0);
    grid->addWidget(m_cboPaymentType, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Effective"), detail), 0, 3);
    grid->addWidget(m_dpEffectiveDate, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("From"), detail), 1, 0);
    grid->addWidget(fixedPartyKind(QStringLiteral("cboFromType"), detail), 1, 1);
    grid->addWidget(m_cboFrom, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Check #"), detail), 1, 3);
    grid->addWidget(m_txtCheckNumber, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("To"), detail), 2, 0);
    grid->addWidget(fixedPartyKind(QStringLiteral("cboToType"), detail), 2, 1);
    grid->addWidget(m_cboTo, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Description"), detail), 3, 0);
    grid->addWidget(m_txtDescription, 3, 1, 1, 4);
    grid->setColumnStretch(2, 1);
    layout->addWidget(detail);

    auto* charges = new QGroupBox(QStringLiteral("Charges"), this);
    charges->setObjectName(QStringLiteral("XPFrame301"));
    auto* chargeLayout = new QVBoxLayout(charges);
    m_lvw = ChargeList::make(QStringLiteral("lvw"),
                             {QStringLiteral("Date"), QStringLiteral("Period"), QStringLiteral("Category"),
                              QStringLiteral("Description"), QStringLiteral("Amount")},
                             charges);
    m_lvw->setMinimumSize(560, 180);
    ChargeList::keepColumnShares(m_lvw, kShares);
    chargeLayout->addWidget(m_lvw, 1);
    auto* totals = new QHBoxLayout;
    m_chkShowPending = new QCheckBox(QStringLiteral("Show Pending Items"), charges);
    m_chkShowPending->setObjectName(QStringLiteral("chkShowPending"));
    m_txtTotalDue = new QLineEdit(charges);
    m_txtTotalDue->setObjectName(QStringLiteral("txtTotalDue"));
    m_txtTotalDue->setReadOnly(true);
    m_txtTotalDue->setAlignment(Qt::AlignRight);
    totals->addWidget(m_chkShowPending);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total Payment Amount"), charges));
    totals->addWidget(m_txtTotalDue);
    chargeLayout->addLayout(totals);
    layout->addWidget(charges, 1);

    QList<QPushButton*> buttons;
    layout->addLayout(MakeCommandBar(this, {{"HELP", "He&lp"}, {"CANCEL", "Ca&ncel"}, {"SUBMIT", "&Submit"}}, true,
                                     [this](const QString& tag) { RunCommand(tag); }, &buttons));

    buildMenus(bar);
    connect(m_lvw, &QTreeWidget::itemChanged, this, &frmMortgagePayment::itemChanged);
    connect(m_lvw, &QTreeWidget::itemClicked, this, &frmMortgagePayment::UpdateTotal);
    connect(m_lvw, &QTreeWidget::itemSelectionChanged, this, &frmMortgagePayment::UpdateChargeMenus);
    connect(m_lvw, &QTreeWidget::itemDoubleClicked, this, &frmMortgagePayment::editCharge);
    connect(m_lvw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuCharges->popup(m_lvw->viewport()->mapToGlobal(at)); });
    connect(m_chkShowPending, &QCheckBox::toggled, this, [this] { LoadCharges(); });
    // Wide enough for the bold dates, categories and descriptions of the charges.
    resize(sizeHint().expandedTo(QSize(800, 500)));
    RestoreFormPosition(this);
}

QAction* frmMortgagePayment::action(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

void frmMortgagePayment::buildMenus(QWidget* barWidget)
{
    auto* bar = static_cast<QMenuBar*>(barWidget);
    m_mnuFile = bar->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuPrint = action(m_mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print Record"));
    m_mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuReceiptSep"));
    m_mnuFile->addSeparator();
    connect(action(m_mnuFile, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel")), &QAction::triggered, this,
            [this] { RunCommand(QStringLiteral("CANCEL")); });
    connect(action(m_mnuFile, QStringLiteral("mnuSubmit"), QStringLiteral("&Submit")), &QAction::triggered, this,
            [this] { RunCommand(QStringLiteral("SUBMIT")); });

    m_mnuCharges = bar->addMenu(QStringLiteral("&Charges"));
    m_mnuCharges->setObjectName(QStringLiteral("mnuCharges"));
    QMenu* check = m_mnuCharges->addMenu(QStringLiteral("&Check"));
    check->setObjectName(QStringLiteral("mnuCheck"));
    const struct {
        const char* name;
        const char* caption;
        int group;
    } checks[] = {{"mnuCheckAll", "&All", All},
                  {"mnuCheckPayment", "&Payment", PaymentKind},
                  {"mnuCheckOther", "&Other", OtherKind},
                  {"mnuUncheckAll", "&Uncheck All", None}};
    for (const auto& c : checks)
        connect(action(check, QString::fromLatin1(c.name), QString::fromLatin1(c.caption)), &QAction::triggered,
                this, [this, g = c.group] { CheckCharges(g); });
    QMenu* select = m_mnuCharges->addMenu(QStringLiteral("&Select"));
    select->setObjectName(QStringLiteral("mnuSelect"));
    for (int i = 0; i < 3; ++i)
        connect(action(select, QString::fromLatin1(checks[i].name).replace("Check", "Select"),
                       QString::fromLatin1(checks[i].caption)),
                &QAction::triggered, this, [this, g = checks[i].group] { HighlightCharges(g); });
    m_mnuCharges->addSeparator();
    connect(action(m_mnuCharges, QStringLiteral("mnuAddNew"), QStringLiteral("&Add New")), &QAction::triggered, this,
            [this] { OpenRecordEditor(dbType::MortgageLog, 0, m_payment.IdMortgage, 0, 5); });
    m_mnuEditSelected = action(m_mnuCharges, QStringLiteral("mnuEditSelected"), QStringLiteral("&Edit Selected"));
    connect(m_mnuEditSelected, &QAction::triggered, this, &frmMortgagePayment::editCharge);
    m_mnuDeleteSelected =
        action(m_mnuCharges, QStringLiteral("mnuDeleteSelected"), QStringLiteral("&Delete Selected"));
    connect(m_mnuDeleteSelected, &QAction::triggered, this, &frmMortgagePayment::deleteCharges);

    QMenu* docs = bar->addMenu(QStringLiteral("&Documents"));
    docs->setObjectName(QStringLiteral("mnuDocuments"));
    QAction* docMgmt = action(docs, QStringLiteral("mnuDocMgmt"), QStringLiteral("&Document Management"));
    docMgmt->setEnabled(HasScreen(QStringLiteral("frmDocMgmt")));
    connect(docMgmt, &QAction::triggered, this, [] { OpenScreen(QStringLiteral("frmDocMgmt")); });
    docs->addSeparator()->setObjectName(QStringLiteral("mnuDocSep1"));

    m_mnuReports = bar->addMenu(QStringLiteral("&Reports"));
    m_mnuReports->setObjectName(QStringLiteral("mnuReports"));
    QAction* all = action(m_mnuReports, QStringLiteral("mnuAllReports"), QStringLiteral("View &All Reports"));
    all->setEnabled(HasScreen(QStringLiteral("frmReports")));
    connect(all, &QAction::triggered, this, [] { OpenScreen(QStringLiteral("frmReports")); });
    m_mnuReports->addSeparator();

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(action(help, QStringLiteral("mnuHelpTopic"), QStringLiteral("&Topic Help")), &QAction::triggered, this,
            [this] { HelpTopic(this, HelpContextId); });
    connect(action(help, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents")), &QAction::triggered, this,
            [this] { HelpTopic(this, 0); });
    connect(action(help, QStringLiteral("mnuHelpSearch"), QStringLiteral("&Search")), &QAction::triggered, this,
            [this] { HelpSearch(this); });
    buildReportMenus();
}

// The printable transaction report behind Print Record, and the transaction reports and receipts
// of the catalogue, each run for this payment.
void frmMortgagePayment::buildReportMenus()
{
    const bool canRun = bool(Reports().runReportFor);
    const auto run = [this](int index) {
        if (Reports().runReportFor && m_payment.IdTransaction != 0)
            Reports().runReportFor(m_payment.IdTransaction, index);
    };
    const int printable = FindPrintableReport(kTransactionForm);
    m_mnuPrint->setProperty("Tag", printable);
    m_mnuPrint->setEnabled(canRun && printable > 0);
    connect(m_mnuPrint, &QAction::triggered, this, [this, run] { run(m_mnuPrint->property("Tag").toInt()); });
    QAction* receiptSep = findChild<QAction*>(QStringLiteral("mnuReceiptSep"));
    int reports = 0, receipts = 0;
    for (int index = 1; index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (!entry || entry->FormCode != kTransactionForm ||
            (entry->Kind != ReportKind::Report && entry->Kind != ReportKind::Receipt))
            continue;
        const bool receipt = entry->Kind == ReportKind::Receipt;
        int& n = receipt ? receipts : reports;
        auto* item = new QAction(QStringLiteral("(&%1) %2").arg(++n).arg(entry->Description), this);
        item->setObjectName(QStringLiteral("%1_%2").arg(receipt ? "mnuReceiptItem" : "mnuReportItem").arg(n - 1));
        item->setProperty("Tag", index);
        item->setEnabled(canRun);
        connect(item, &QAction::triggered, this, [run, index] { run(index); });
        if (receipt)
            m_mnuFile->insertAction(receiptSep, item);
        else
            m_mnuReports->addAction(item);
    }
}

void frmMortgagePayment::fillAccounts(bool addNone)
{
    FillComboByType(dbType::Account, m_cboFrom, 0, addNone, false);
    FillComboByType(dbType::Account, m_cboTo, 0, addNone, false);
}

void frmMortgagePayment::Setup(int IdTransaction, int IdMortgage, bool UpdateMortgage)
{
    m_payment = MortgagePayment();
    m_payment.UpdateMortgage = UpdateMortgage;
    m_dpEffectiveDate->SetCurrentDate(Clock::today());
    m_txtDescription->setText(kPaymentType);
    m_txtCheckNumber->clear();
    m_cboPaymentType->clear();
    m_cboPaymentType->addItem(kPaymentType);
    m_cboPaymentType->setCurrentIndex(0);
    fillAccounts(true);
    {
        const QSignalBlocker quiet(m_chkShowPending);
        m_chkShowPending->setChecked(false);
    }
    if (IdTransaction != 0) {
        m_payment.IdTransaction = IdTransaction;
        m_chkShowPending->setVisible(true);
        RecordsetPtr rs =
            db_OpenRecordset(QStringLiteral("SELECT * FROM Transactions WHERE (IdTransaction = ?)"), {IdTransaction}, true);
        if (rs && !rs->IsEOF()) {
            m_dpEffectiveDate->SetCurrentDate(rs->field(QStringLiteral("DateEffective")).toDate());
            const auto side = [&rs](QComboBox* combo, const char* idField, const char* descField) {
                const int id = rs->field(QLatin1String(idField)).toInt();
                if (id != 0)
                    SelectByItemData(combo, id, true);
                else
                    combo->setCurrentText(rs->field(QLatin1String(descField)).toString());
            };
            side(m_cboFrom, "DebitId", "DebitDesc");
            side(m_cboTo, "CreditId", "CreditDesc");
            m_txtCheckNumber->setText(rs->field(QStringLiteral("CheckNum")).toString());
            m_txtTotalDue->setText(AmountText::plain(rs->field(QStringLiteral("Amount")).toCurrency()));
            SelectByText(m_cboPaymentType, rs->field(QStringLiteral("TaxCategory")).toString(), false, false);
            m_txtDescription->setText(rs->field(QStringLiteral("Description")).toString());
            m_payment.IdMortgage = rs->field(QStringLiteral("IdMortgage")).toInt();
        }
    } else {
        m_payment.IdMortgage = IdMortgage;
        m_chkShowPending->setVisible(false);
        RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT Description, IdMortgagee, IdLastPmt FROM Mortgage WHERE (Mortgage.IdMortgage = ?)"),
            {IdMortgage}, true);
        if (rs && !rs->IsEOF()) {
            m_txtDescription->setText(QStringLiteral("Mortgage Payment for ") +
                                      rs->field(QStringLiteral("Description")).toString());
            if (!rs->field(QStringLiteral("IdLastPmt")).isNull())
                SelectByItemData(m_cboFrom, rs->field(QStringLiteral("IdLastPmt")).toInt(), true);
            if (!rs->field(QStringLiteral("IdMortgagee")).isNull())
                SelectByItemData(m_cboTo, rs->field(QStringLiteral("IdMortgagee")).toInt(), true);
        }
    }
    // The templates offered for payments, each merged with this payment when chosen.
    BuildDocumentsMenuFor(this, dbType::Transaction, [this] { return m_payment.IdTransaction; });
    LoadCharges();
    UpdateChargeMenus();
    show();
    raise();
    activateWindow();
}

void frmMortgagePayment::NotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::Account)
        fillAccounts(false);
    else if (dbType == dbType::MortgageLog && !m_submitting)
        LoadCharges();
}

void frmMortgagePayment::LoadCharges()
{
    if (!LoadPaymentCharges(m_payment, m_chkShowPending->isChecked()))
        return;
    m_filling = true;
    m_lvw->setUpdatesEnabled(false);
    m_lvw->setSortingEnabled(false);
    m_lvw->clear();
    for (int i = 0; i < m_payment.Charges.size(); ++i)
        AddChargeItem(i);
    m_lvw->setSortingEnabled(true);
    m_lvw->setUpdatesEnabled(true);
    m_filling = false;
    UpdateTotal();
}

void frmMortgagePayment::AddChargeItem(int index)
{
    const ChargeLine& c = m_payment.Charges[index];
    const QDate posted = QDate::fromString(c.DatePosted.trimmed(), QStringLiteral("MM/dd/yyyy"));
    auto* item = new ChargeList::Item(m_lvw);
    item->setText(0, QLatin1Char(' ') + posted.toString(QStringLiteral("MM/dd/yyyy")));
    item->setData(0, ChargeList::SortKeyRole, posted.toString(QStringLiteral("yyyyMMdd")));
    item->setData(0, ChargeList::IdRole, index);
    item->setText(1, QString::number(c.Period));
    item->setText(2, c.Category.trimmed());
    item->setText(3, c.Description.trimmed());
    item->setText(4, AmountText::amount(c.Total));
    item->setData(4, ChargeList::SortKeyRole, c.Total.toDouble());
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, c.Selected ? Qt::Checked : Qt::Unchecked);
    if (c.Flags == MtgLogBase) {
        // Base instalments stand out in bold dark red.
        QFont bold = item->font(0);
        bold.setBold(true);
        for (int col = 0; col < 4; ++col) {
            item->setFont(col, bold);
            item->setForeground(col, QColor(128, 0, 0));
        }
    }
}

void frmMortgagePayment::UpdateTotal()
{
    m_txtTotalDue->setText(AmountText::plain(m_payment.Amount()));
}

void frmMortgagePayment::itemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    const int i = item->data(0, ChargeList::IdRole).toInt();
    if (i < 0 || i >= m_payment.Charges.size())
        return;
    ChargeLine& c = m_payment.Charges[i];
    const bool ticked = item->checkState(0) == Qt::Checked;
    if (ticked == c.Selected)
        return;
    const QString refusal = ChargeTickRefusal(m_payment.Charges, i, ticked);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QStringLiteral("Note"), PromptKind::Information, this);
        m_filling = true;
        item->setCheckState(0, c.Selected ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
        return;
    }
    c.Selected = ticked;
    UpdateTotal();
}

int frmMortgagePayment::CurrentChargeId() const
{
    const QTreeWidgetItem* item = OnlyHighlightedItem(m_lvw);
    const int i = item ? item->data(0, ChargeList::IdRole).toInt() : -1;
    return i >= 0 && i < m_payment.Charges.size() ? m_payment.Charges[i].IdMortgageLog : 0;
}

void frmMortgagePayment::UpdateChargeMenus()
{
    m_mnuEditSelected->setEnabled(CurrentChargeId() != 0);
    m_mnuDeleteSelected->setEnabled(!m_lvw->selectedItems().isEmpty());
}

void frmMortgagePayment::CheckCharges(int group)
{
    m_filling = true;
    for (int r = 0; r < m_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_lvw->topLevelItem(r);
        ChargeLine& c = m_payment.Charges[item->data(0, ChargeList::IdRole).toInt()];
        c.Selected = group != None && inGroup(c, group);
        item->setCheckState(0, c.Selected ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    UpdateTotal();
}

void frmMortgagePayment::HighlightCharges(int group)
{
    for (int r = 0; r < m_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_lvw->topLevelItem(r);
        item->setSelected(inGroup(m_payment.Charges[item->data(0, ChargeList::IdRole).toInt()], group));
    }
}

void frmMortgagePayment::editCharge()
{
    if (const int id = CurrentChargeId(); id != 0)
        OpenRecordEditor(dbType::MortgageLog, id);
}

void frmMortgagePayment::deleteCharges()
{
    const QList<QTreeWidgetItem*> highlighted = ChargeList::selectedInOrder(m_lvw);
    if (highlighted.size() > 1) {
        if (Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Confirm Delete"),
                    QStringLiteral("Delete all selected charges?"), PromptAnswer::No, this}) != PromptAnswer::Yes)
            return;
        QVector<int> ids;
        for (QTreeWidgetItem* item : highlighted)
            ids << m_payment.Charges[item->data(0, ChargeList::IdRole).toInt()].IdMortgageLog;
        QString why;
        if (!DeleteMortgageCharges(ids, &why))
            ShowMessage(QStringLiteral("The charges could not be deleted; none was changed.\n\n") + why,
                        QStringLiteral("Error!"), PromptKind::Warning, this);
        return;
    }
    // The one highlighted row is the one meant, whichever row was clicked last.
    if (const int id = CurrentChargeId(); id != 0)
        db_DeleteRecord(dbType::MortgageLog, id, true, false);
}

void frmMortgagePayment::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CANCEL"))
        close();
    else if (tag == QLatin1String("SUBMIT"))
        Submit();
}

void frmMortgagePayment::Submit()
{
    m_payment.Effective = m_dpEffectiveDate->CurrentDate();
    m_payment.FromId = GetSelectedItemData(m_cboFrom);
    m_payment.FromDesc = m_cboFrom->currentText();
    m_payment.ToId = GetSelectedItemData(m_cboTo);
    m_payment.ToDesc = m_cboTo->currentText();
    m_payment.CheckNum = m_txtCheckNumber->text();
    m_payment.Category = m_cboPaymentType->currentText();
    m_payment.Description = m_txtDescription->text();
    QString why;
    SkippedRecords failedEvents;
    m_submitting = true;
    const bool done = SubmitPayment(m_payment, &why, &failedEvents);
    m_submitting = false;
    if (!done) {
        ShowMessage(QStringLiteral("The payment could not be recorded; nothing was changed.\n\n") + why,
                    QStringLiteral("Error!"), PromptKind::Warning, this);
        return;
    }
    ReportFailedAutoEvents(failedEvents);
    close();
}

void frmMortgagePayment::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    QWidget::closeEvent(event);
}
