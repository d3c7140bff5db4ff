#include "frmRentPayment.h"

#include "Broadcast.h"
#include "Clock.h"
#include "ColumnRule.h"
#include "CommandRow.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "EditorControls.h"
#include "Deletion.h"
#include "Format.h"
#include "HighlightedItem.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "RentCharges.h"
#include "RentLog.h"
#include "RecordEditor.h"
#include "ScreenRegistry.h"
#include "Shell.h"
#include "TransactionRecord.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Rent Payment");
constexpr int PositionRole = Qt::UserRole;
constexpr int SortRole = Qt::UserRole + 1;

// A list row that sorts by its sort text where a column has one (the date as yyyymmdd).
class ChargeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortRole);
        const QVariant theirs = other.data(column, SortRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toString() < theirs.toString();
        return QTreeWidgetItem::operator<(other);
    }
};

QComboBox* partyCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(50);
    return combo;
}
} // namespace

frmRentPayment* frmRentPayment::SharedInstance()
{
    static QPointer<frmRentPayment> window;
    if (!window)
        window = new frmRentPayment;
    return window;
}

frmRentPayment::frmRentPayment(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRentPayment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("mnuBar")));
    layout->addWidget(buildDetails());

    auto* charges = new QGroupBox(QStringLiteral("Charges"), this);
    charges->setObjectName(QStringLiteral("fraCharges"));
    auto* chargesLayout = new QVBoxLayout(charges);
    m_lvw = new QTreeWidget(charges);
    m_lvw->setObjectName(QStringLiteral("lvw"));
    m_lvw->setRootIsDecorated(false);
    m_lvw->setUniformRowHeights(true);
    m_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvw->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lvw->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Description"),
                            QStringLiteral("Amount")});
    m_lvw->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_lvw->setSortingEnabled(true);
    m_lvw->sortByColumn(0, Qt::AscendingOrder);
    chargesLayout->addWidget(m_lvw);
    layout->addWidget(charges, 1);

    // The menu bar holds File, Charges, Documents, Reports and Help: the buttons keep other keys.
    layout->addLayout(MakeCommandRow(this, {{"HELP", "He&lp"}, {"CANCEL", "Ca&ncel"}, {"SUBMIT", "&Submit"}},
                                     [this](const QString& tag) { runCommand(tag); }));

    connect(m_lvw, &QTreeWidget::itemChanged, this, &frmRentPayment::rowChanged);
    connect(m_lvw, &QTreeWidget::itemClicked, this, &frmRentPayment::UpdateTotal);
    connect(m_lvw, &QTreeWidget::itemSelectionChanged, this, &frmRentPayment::EnableChargeMenus);
    connect(m_lvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (const int id = CurrentCharge(); id != 0)
            OpenRecordEditor(dbType::RentLog, id, m_payment.IdLease(), 0, m_payment.Class());
    });
    connect(m_lvw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuChargeS->popup(m_lvw->viewport()->mapToGlobal(at)); });
    connect(m_cboFromType, &QComboBox::currentIndexChanged, this, &frmRentPayment::fromTypeChosen);
    connect(m_chkShowPending, &QCheckBox::toggled, this, &frmRentPayment::LoadCharges);
    const auto edited = [this] {
        if (!m_filling)
            EnableChargeMenus();
    };
    connect(m_dpEffectiveDate, &DatePicker::CurrentDateChanged, this, edited);
    connect(m_txtCheckNumber, &QLineEdit::textChanged, this, edited);
    connect(m_txtDescription, &QLineEdit::textChanged, this, edited);
    for (QComboBox* combo : {m_cboPaymentType, m_cboFrom, m_cboTo}) {
        connect(combo, &QComboBox::currentIndexChanged, this, edited);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, edited);
    }
    SetDesignSize(this, 0, DesignHeightTwips);
    resize(TwipsToPixelsX(9600, this), TwipsToPixelsY(DesignHeightTwips, this));
    RestoreFormPosition(this);
    resize(width(), TwipsToPixelsY(DesignHeightTwips, this));
}

QWidget* frmRentPayment::buildDetails()
{
    auto* frame = new QGroupBox(QStringLiteral("Transaction Detail"), this);
    frame->setObjectName(QStringLiteral("fraDetail"));
    auto* grid = new QGridLayout(frame);
    m_dpEffectiveDate = new DatePicker(frame);
    m_dpEffectiveDate->setObjectName(QStringLiteral("dpEffectiveDate"));
    m_dpEffectiveDate->SetAllowEmpty(false);
    m_txtCheckNumber = new QLineEdit(frame);
    m_txtCheckNumber->setObjectName(QStringLiteral("txtCheckNumber"));
    m_txtCheckNumber->setMaxLength(10);
    m_txtDescription = new QLineEdit(frame);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_txtDescription->setMaxLength(50);
    m_cboPaymentType = new QComboBox(frame);
    m_cboPaymentType->setObjectName(QStringLiteral("cboPaymentType"));
    m_cboFromType = new QComboBox(frame);
    m_cboFromType->setObjectName(QStringLiteral("cboFromType"));
    m_cboFrom = partyCombo(frame, "cboFrom");
    m_cboTo = partyCombo(frame, "cboTo");
    m_txtTotalDue = new QLineEdit(frame);
    m_txtTotalDue->setObjectName(QStringLiteral("txtTotalDue"));
    MakeDisplayBox(m_txtTotalDue);
    m_txtTotalDue->setAlignment(Qt::AlignRight);
    m_chkShowPending = new QCheckBox(frame);
    m_chkShowPending->setObjectName(QStringLiteral("chkShowPending"));
    m_lblShowPending = new QLabel(QStringLiteral("Show Pending Items"), frame);
    m_lblShowPending->setObjectName(QStringLiteral("lblShowPending"));

    const auto label = [frame](const char* text) { return new QLabel(QString::fromLatin1(text), frame); };
    grid->addWidget(label("Effective"), 0, 0);
    grid->addWidget(m_dpEffectiveDate, 0, 1);
    grid->addWidget(label("Check #"), 0, 2);
    grid->addWidget(m_txtCheckNumber, 0, 3);
    grid->addWidget(label("Type"), 0, 4);
    grid->addWidget(m_cboPaymentType, 0, 5);
    grid->addWidget(label("Description"), 1, 0);
    grid->addWidget(m_txtDescription, 1, 1, 1, 5);
    grid->addWidget(label("From"), 2, 0);
    grid->addWidget(m_cboFromType, 2, 1);
    grid->addWidget(m_cboFrom, 2, 2, 1, 4);
    grid->addWidget(label("To"), 3, 0);
    grid->addWidget(m_cboTo, 3, 1, 1, 5);
    grid->addWidget(label("Total Payment Amount"), 4, 0, 1, 2);
    grid->addWidget(m_txtTotalDue, 4, 2);
    auto* pending = new QHBoxLayout;
    pending->addStretch(1);
    pending->addWidget(m_chkShowPending);
    pending->addWidget(m_lblShowPending);
    grid->addLayout(pending, 4, 3, 1, 3);
    grid->setColumnStretch(5, 1);
    return frame;
}

void frmRentPayment::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuBar"));
    const auto named = [](QMenu* m, const char* name) {
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto topMenu = [&](const char* name, const QString& title) { return named(bar->addMenu(title), name); };
    const auto subMenu = [&](QMenu* parent, const char* name, const QString& title) {
        return named(parent->addMenu(title), name);
    };
    const auto item = [this](QMenu* m, const char* name, const QString& text, auto slot) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = topMenu("mnuFile", QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print Record"))->setObjectName(QStringLiteral("mnuPrint"));
    file->actions().constLast()->setEnabled(false);
    file->addSeparator()->setObjectName(QStringLiteral("mnuPrintSep"));
    item(file, "mnuCancel", QStringLiteral("&Cancel"), [this] { runCommand(QStringLiteral("CANCEL")); });
    item(file, "mnuSubmit", QStringLiteral("&Submit"), [this] { runCommand(QStringLiteral("SUBMIT")); });

    m_mnuChargeS = topMenu("mnuChargeS", QStringLiteral("&Charges"));
    QMenu* check = subMenu(m_mnuChargeS, "mnuCheck", QStringLiteral("&Check"));
    item(check, "mnuCheckAll", QStringLiteral("&All"), [this] { CheckCharges(true, false); });
    item(check, "mnuCheckRent", QStringLiteral("&Rent"), [this] { CheckCharges(true, true); });
    item(check, "mnuCheckOther", QStringLiteral("&Other"), [this] { CheckCharges(false, true); });
    item(check, "mnuUncheckAll", QStringLiteral("&Uncheck All"), [this] { CheckCharges(false, false); });
    QMenu* select = subMenu(m_mnuChargeS, "mnuSelect", QStringLiteral("&Select"));
    item(select, "mnuSelectAll", QStringLiteral("&All"), [this] { HighlightCharges(true, false); });
    item(select, "mnuSelectRent", QStringLiteral("&Rent"), [this] { HighlightCharges(true, true); });
    item(select, "mnuSelectOther", QStringLiteral("&Other"), [this] { HighlightCharges(false, true); });
    m_mnuChargeS->addSeparator()->setObjectName(QStringLiteral("mnuChargeSep1"));
    item(m_mnuChargeS, "mnuChargeAdd", QStringLiteral("&Add New"), [this] {
        OpenRecordEditor(dbType::RentLog, 0, m_payment.IdLease(), 0, m_payment.Class());
    });
    m_mnuChargeEdit = item(m_mnuChargeS, "mnuChargeEdit", QStringLiteral("&Edit Selected"), [this] {
        if (const int id = CurrentCharge(); id != 0)
            OpenRecordEditor(dbType::RentLog, id, m_payment.IdLease(), 0, m_payment.Class());
    });
    // "Select" holds the S of this menu level.
    m_mnuChargeSplit = item(m_mnuChargeS, "mnuChargeSplit", QStringLiteral("S&plit Selected"), [this] {
        if (const int id = CurrentCharge(); id != 0)
            OpenScreen(QStringLiteral("frmRentSplit"), {id});
    });
    m_mnuChargeDelete =
        item(m_mnuChargeS, "mnuChargeDelete", QStringLiteral("&Delete Selected"), [this] { deleteCharges(); });

    // The frame's Documents menu: the templates offered for transactions; the builder connects
    // the template manager.
    QMenu* documents = topMenu("mnuDocuments", QStringLiteral("&Documents"));
    documents->addAction(QStringLiteral("&Document Management"))->setObjectName(QStringLiteral("mnuDocMgmt"));
    documents->actions().constLast()->setEnabled(false);
    documents->addSeparator()->setObjectName(QStringLiteral("mnuDocSep1"));

    QMenu* reportMenu = topMenu("mnuReports", QStringLiteral("&Reports"));
    reportMenu->addAction(QStringLiteral("View &All Reports"))->setObjectName(QStringLiteral("mnuAllReports"));
    reportMenu->actions().constLast()->setEnabled(false);
    reportMenu->addSeparator()->setObjectName(QStringLiteral("mnuReportSep"));
    // Before Submit a new payment has no record: the items then run for id 0, as the frame's do.
    InstallRecordReportItems(this, file, reportMenu, TransactionFormCode, [this] { return m_payment.IdTransaction(); });

    QMenu* help = topMenu("mnuHelp", QStringLiteral("&Help"));
    item(help, "mnuHelpTopic", QStringLiteral("&Topic Help"), [this] { runCommand(QStringLiteral("HELP")); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep"));
    item(help, "mnuHelpContents", QStringLiteral("&Contents"), [this] { HelpContents(this); });
    item(help, "mnuHelpSearch", QStringLiteral("&Search"), [this] { HelpSearch(this); });
}

void frmRentPayment::LoadPaymentTypes(int Class)
{
    m_cboPaymentType->clear();
    for (const PaymentType& type : RentPayment::LoadPaymentTypes(Class))
        m_cboPaymentType->addItem(type.text, type.data);
}

void frmRentPayment::Setup(int IdTransaction, int IdLease, int Class, bool UpdateLease)
{
    m_filling = true;
    m_payment = RentPayment(IdTransaction, IdLease, Class, UpdateLease);
    m_dpEffectiveDate->SetCurrentDate(Clock::today());
    m_lvw->clear();
    LoadPaymentTypes(Class);
    m_cboPaymentType->setCurrentIndex(0);
    m_cboFromType->blockSignals(true);
    m_cboFromType->clear();
    m_cboFromType->addItem(QStringLiteral("Account"), dbType::Account);
    m_cboFromType->addItem(QStringLiteral("Tenant"), dbType::Tenant);
    m_cboFromType->setCurrentIndex(-1);
    m_cboFromType->blockSignals(false);
    m_cboFrom->clear();
    FillComboByType(dbType::Account, m_cboTo, 0, true, false);

    const bool stored = IdTransaction != 0;
    m_chkShowPending->blockSignals(true);
    m_chkShowPending->setChecked(false);
    m_chkShowPending->blockSignals(false);
    m_chkShowPending->setVisible(stored);
    m_lblShowPending->setVisible(stored);
    if (stored) {
        if (const std::optional<TransactionRow> row = LoadTransactionRow(IdTransaction)) {
            m_dpEffectiveDate->SetCurrentDate(row->DateEffective);
            SelectByItemData(m_cboFromType, row->DebitType, true);
            if (row->DebitId != 0)
                SelectByItemData(m_cboFrom, row->DebitId, true);
            else
                m_cboFrom->setEditText(row->DebitDesc);
            m_txtCheckNumber->setText(row->CheckNum);
            if (row->CreditId != 0)
                SelectByItemData(m_cboTo, row->CreditId, true);
            else
                m_cboTo->setEditText(row->CreditDesc);
            m_txtTotalDue->setText(Format(row->Amount, QStringLiteral("#.00")));
            LoadPaymentTypes(row->transClass());
            m_cboPaymentType->setCurrentIndex(-1);
            SelectByText(m_cboPaymentType, row->TaxCategory, false, false);
            m_txtDescription->setText(row->Description);
            m_payment.TakeStoredRow(row->IdLease, row->transClass());
        }
    } else if (const std::optional<LeasePaymentStart> start = RentPayment::ReadLeaseStart(IdLease, Class)) {
        m_txtDescription->setText(start->Description);
        SelectByItemData(m_cboFromType, start->FromType, true);
        if (start->FromId)
            SelectByItemData(m_cboFrom, *start->FromId, true);
        if (start->RentAccount)
            SelectByItemData(m_cboTo, *start->RentAccount, true);
        SelectByItemData(m_cboPaymentType, Class, true);
    } else {
        m_txtDescription->clear();
    }
    BuildDocumentsMenuFor(this, dbType::Transaction, [this] { return m_payment.IdTransaction(); });
    LoadCharges();
    m_filling = false;
    show();
    raise();
    activateWindow();
    ShareColumns(m_lvw, {0.20, 0.20, 0.40, 0.15});
    m_dirty = false;
}

void frmRentPayment::LoadCharges()
{
    QString why;
    if (!m_payment.LoadCharges(m_chkShowPending->isChecked(), &why))
        ShowMessage(QStringLiteral("The charges could not be read.\r\n\r\n") + why, kCaption, PromptKind::Warning, this);
    const bool wasFilling = m_filling;
    m_filling = true;
    m_lvw->setSortingEnabled(false);
    m_lvw->clear();
    for (int p = 1; p <= m_payment.Charges().size(); ++p)
        AddChargeRow(p, m_payment.Charges()[p - 1]);
    m_lvw->setSortingEnabled(true);
    m_filling = wasFilling;
    UpdateTotal();
    EnableChargeMenus();
}

void frmRentPayment::AddChargeRow(int position, const PaymentCharge& charge)
{
    auto* row = new ChargeItem(m_lvw);
    const QDate posted = db_ParseDate(charge.DatePosted);
    row->setText(0, QStringLiteral(" ") + Format(posted, QStringLiteral("mm/dd/yyyy")));
    row->setData(0, SortRole, Format(posted, QStringLiteral("yyyymmdd")));
    row->setText(1, charge.Category);
    row->setText(2, charge.Description);
    row->setText(3, Format(charge.Amount, MoneyFormat));
    row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    row->setData(0, PositionRole, position);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, charge.Selected ? Qt::Checked : Qt::Unchecked);
    if (charge.isRentLine()) {
        QFont bold = m_lvw->font();
        bold.setBold(true);
        for (int c = 0; c < 4; ++c) {
            row->setFont(c, bold);
            row->setForeground(c, QColor(128, 0, 0));
        }
    }
}

void frmRentPayment::UpdateTotal()
{
    m_txtTotalDue->setText(Format(m_payment.Total(), QStringLiteral("#.00")));
}

int frmRentPayment::chargeOf(const QTreeWidgetItem* row) const
{
    const int p = row ? row->data(0, PositionRole).toInt() : 0;
    return p >= 1 && p <= m_payment.Charges().size() ? m_payment.Charges()[p - 1].IdRentLog : 0;
}

int frmRentPayment::CurrentCharge() const
{
    // Read from the highlight each time: a Ctrl+click or a reload takes it away.
    return chargeOf(OnlyHighlightedItem(m_lvw));
}

void frmRentPayment::EnableChargeMenus()
{
    const bool current = CurrentCharge() != 0;
    m_mnuChargeEdit->setEnabled(current);
    m_mnuChargeSplit->setEnabled(current);
    m_mnuChargeDelete->setEnabled(!m_lvw->selectedItems().isEmpty());
    m_dirty = true;
}

void frmRentPayment::rowChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    m_payment.SetSelected(item->data(0, PositionRole).toInt(), item->checkState(0) == Qt::Checked);
    UpdateTotal();
}

void frmRentPayment::SetRowChecked(int position, bool state)
{
    for (int r = 0; r < m_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_lvw->topLevelItem(r);
        if (row->data(0, PositionRole).toInt() == position) {
            row->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
            return;
        }
    }
}

void frmRentPayment::SetRowHighlighted(int position, bool state)
{
    for (int r = 0; r < m_lvw->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_lvw->topLevelItem(r);
        if (row->data(0, PositionRole).toInt() == position) {
            row->setSelected(state);
            return;
        }
    }
}

void frmRentPayment::CheckCharges(bool value, bool byKind)
{
    const bool wasFilling = m_filling;
    m_filling = true;
    for (int p = 1; p <= m_payment.Charges().size(); ++p) {
        const bool state = m_payment.WantedState(p, value, byKind);
        SetRowChecked(p, state);
        m_payment.SetSelected(p, state);
    }
    m_filling = wasFilling;
    UpdateTotal();
}

void frmRentPayment::HighlightCharges(bool value, bool byKind)
{
    for (int p = 1; p <= m_payment.Charges().size(); ++p)
        SetRowHighlighted(p, m_payment.WantedState(p, value, byKind));
    UpdateTotal();
}

void frmRentPayment::fromTypeChosen()
{
    const int kind = GetSelectedItemData(m_cboFromType);
    if (kind != 0)
        FillComboByType(kind, m_cboFrom, GetSelectedItemData(m_cboFrom), false, false);
    if (!m_filling)
        EnableChargeMenus();
}

void frmRentPayment::deleteCharges()
{
    const QList<QTreeWidgetItem*> highlighted = m_lvw->selectedItems();
    QString why;
    if (highlighted.size() < 2) {
        // The one highlighted row is the one meant, whichever row was clicked last; none, none.
        const int id = CurrentCharge();
        if (id != 0 && DeleteRentLogLine(m_payment.IdLease(), id, &why) && !why.isEmpty())
            ShowMessage(QStringLiteral("The lease's balances could not be stored.\r\n\r\n") + why, kCaption,
                        PromptKind::Warning, this);
        return;
    }
    if (!AskYesNo(QStringLiteral("Delete all selected charges?"), QStringLiteral("Confirm Delete"), false, this))
        return;
    QList<int> ids;
    for (QTreeWidgetItem* row : highlighted)
        ids << chargeOf(row);
    if (!DeleteRentLogLines(m_payment.IdLease(), ids, &why))
        ShowMessage(QStringLiteral("The selected charges could not be deleted; none was.\r\n\r\n") + why, kCaption,
                    PromptKind::Warning, this);
}

PaymentDetails frmRentPayment::details() const
{
    PaymentDetails d;
    d.DateEffective = m_dpEffectiveDate->CurrentDate();
    d.CheckNum = m_txtCheckNumber->text();
    d.Description = m_txtDescription->text();
    d.PaymentType = m_cboPaymentType->currentIndex() >= 0 ? m_cboPaymentType->currentText() : QString();
    d.FromType = GetSelectedItemData(m_cboFromType);
    d.FromId = GetSelectedItemData(m_cboFrom);
    d.FromDesc = m_cboFrom->currentText();
    d.ToId = GetSelectedItemData(m_cboTo);
    d.ToDesc = m_cboTo->currentText();
    return d;
}

bool frmRentPayment::Submit()
{
    QString why;
    if (!m_payment.Submit(details(), &why)) {
        Prompt({PromptKind::Critical, PromptButtons::Ok, kCaption,
                QStringLiteral("The payment could not be stored; nothing was changed.\r\n\r\n") + why,
                PromptAnswer::Ok, this});
        return false;
    }
    m_dirty = false;
    return true;
}

void frmRentPayment::runCommand(const QString& tag)
{
    if (tag == QLatin1String("SUBMIT")) {
        if (Submit())
            close();
    } else if (tag == QLatin1String("CANCEL")) {
        close();
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    }
}

void frmRentPayment::NotifyUpdate(int dbType, int, int)
{
    const bool wasFilling = m_filling;
    m_filling = true;
    const int fromKind = GetSelectedItemData(m_cboFromType);
    if (dbType == dbType::Account) {
        FillComboByType(dbType::Account, m_cboTo, 0, false, true);
        if (fromKind == dbType::Account)
            FillComboByType(dbType::Account, m_cboFrom, 0, false, true);
    } else if (dbType == dbType::Tenant && fromKind == dbType::Tenant) {
        FillComboByType(dbType::Tenant, m_cboFrom, 0, false, true);
    }
    m_filling = wasFilling;
    if (dbType == dbType::RentLog)
        LoadCharges();
}

void frmRentPayment::closeEvent(QCloseEvent* event)
{
    if (m_dirty && ConfirmCancel &&
        Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Whoa!"),
                QStringLiteral("Close without saving changes?"), PromptAnswer::No, this}) != PromptAnswer::Yes) {
        event->ignore();
        return;
    }
    SaveFormPosition(this);
    event->accept();
}
