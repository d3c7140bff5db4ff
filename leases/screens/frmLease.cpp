#include "frmLease.h"

#include "AllProg.h"
#include "Broadcast.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
// The engine's deposit routine; this folder's Deposits.h is the templates panel.
#include "../engine/Deposits.h"
#include "Descriptions.h"
#include "FieldBinding.h"
#include "Format.h"
#include "HostedPanels.h"
#include "LeasePosting.h"
#include "LeaseState.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "ReportServices.h"
#include "Recordset.h"
#include "RentLog.h"
#include "WindowUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <utility>

namespace {
// What the posting engine, the state machine and the payments keep on the row: the screen shows
// them but never writes its copy back.
const char* const kEngineFields[] = {"Status",         "RentStatus",      "RentDue",        "SubsDue",
                                     "OptionBalance",  "DepositTotal",    "DepositPaid",    "DepositDue",
                                     "DepositCharged", "DepositRefunded", "DepositBalance"};

QString daysText(int days)
{
    return FormatInteger(days, QStringLiteral("#"));
}
} // namespace

void frmLease::Setup(int IdLease, int IdUnit)
{
    Setup(IdLease, IdUnit, 0);
}

void frmLease::Setup(int IdLease, int IdUnit, int IdTenant)
{
    m_idUnit = IdUnit;
    m_idTenant = IdTenant;
    m_zeroRentWarned = false;
    RecordEditor::Setup(IdLease, IdUnit);
}

void frmLease::connectHandlers()
{
    connect(m_cboIdUnit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            unitChosen();
    });
    if (m_ucLL && m_ucLL->metaObject()->indexOfSignal("LedgerChanged()") >= 0)
        connect(m_ucLL, SIGNAL(LedgerChanged()), this, SLOT(ledgerChanged()));
    connect(m_cboTermType, &QComboBox::currentIndexChanged, this, [this] { applyTermType(); });
    connect(m_cboSubsidyType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            fillPayors(GetSelectedItemData(m_cboSubsidy));
    });
    connect(m_chkSubsidy, &QCheckBox::toggled, this, [this] { applySubsidy(); });
    connect(m_chkPurchaseOption, &QCheckBox::toggled, this, [this] { applyOption(); });
    connect(m_chkPets, &QCheckBox::toggled, this, [this] { applyPets(); });
    connect(m_dpDateActive, &DatePicker::CurrentDateChanged, this, [this](const QDate& date) {
        if (IsLoading() || !date.isValid())
            return;
        m_dpDateRenewed->SetCurrentDate(date);
        m_dpDateNextDue->SetCurrentDate(date);
    });
}

void frmLease::NewRecord()
{
    m_updating = true;
    const QDate today = Clock::today();
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(1);
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (!Tag(b).isEmpty())
            b->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>())
        m->clear();
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (!Tag(c).isEmpty())
            c->setChecked(false);
    m_dpDateActive->SetCurrentDate(start);
    m_dpDateRenewed->SetCurrentDate(start);
    m_dpDateNextDue->SetCurrentDate(start);
    m_dpDateVacating->clear();
    findChild<DatePicker*>(QStringLiteral("dpOptionExpireDate"))->clear();

    m_cboSubsidyType->clear();
    m_cboSubsidyType->addItem(QStringLiteral("Account"), dbType::Account);
    m_cboSubsidyType->addItem(QStringLiteral("Tenant"), dbType::Tenant);
    m_cboSubsidyType->setCurrentIndex(0);
    FillComboByType(dbType::Unit, m_cboIdUnit, m_idUnit, true, false);
    if (m_idUnit == 0)
        m_cboIdUnit->setCurrentIndex(0);
    FillComboByType(dbType::Tenant, m_cboIdTenant, m_idTenant, true, false);
    if (m_idTenant == 0)
        m_cboIdTenant->setCurrentIndex(0);
    FillComboByType(dbType::Account, m_cboSubsidy, 0, false, false);

    const ConfigurationRecordType& config = ConfigurationRecord;
    m_cboTermType->clear();
    m_cboTermType->addItems({TermType::WTW, TermType::MTM, TermType::Weeks, TermType::Months, TermType::Years});
    m_cboTermType->setCurrentText(TermType::Months);
    SelectByText(m_cboTermType, config.TermType, false, false);
    m_cboExpireOption->clear();
    m_cboExpireOption->addItems({QStringLiteral("WTW"), QStringLiteral("MTM"), QStringLiteral("Renew"),
                                 QStringLiteral("Expire")});
    m_cboExpireOption->setCurrentText(QStringLiteral("MTM"));
    SelectByText(m_cboExpireOption, config.ExpireOption, false, false);

    m_txtTerm->setText(daysText(config.Term));
    const struct {
        const char* name;
        int days;
    } days[] = {{"txtDiscountDays", config.DiscountDays}, {"txtOneTimeDays", config.OneTimeDays},
                {"txtDailyDays", config.DailyDays},       {"txtEvictDays", config.EvictDays},
                {"txtNoticeDays", config.NoticeDays}};
    for (const auto& d : days)
        findChild<QLineEdit*>(QLatin1String(d.name))->setText(daysText(d.days));
    const struct {
        const char* name;
        Currency amount;
    } fees[] = {{"txtDiscount", config.Discount},
                {"txtOneTimeFee", config.OneTimeFee},
                {"txtDailyFee", config.DailyFee},
                {"txtBreakFee", config.BreakFee}};
    for (const auto& f : fees)
        findChild<QLineEdit*>(QLatin1String(f.name))->setText(Format(f.amount, MoneyFormat));
    m_txtRent->clear();
    if (m_idUnit != 0)
        unitChosen();
    m_updating = false;
    applyTermType();
    applyPets();
    m_shownNextDue = QDate();
    m_tab1->setCurrentIndex(0);
    RecordEditor::NewRecord();
}

void frmLease::BeforeLoad()
{
    // The screen shows the lease up to today: what has fallen due is posted first.
    QString why;
    if (!PostLeaseChargesById(RecordId(), false, false, &why))
        Prompt({PromptKind::Warning, PromptButtons::Ok, QStringLiteral("Whoa!"),
                QStringLiteral("The lease could not be brought up to date:\n\n") + why, PromptAnswer::Ok, this});
}

void frmLease::AfterLoad(const Recordset& rs)
{
    // The payor list must hold the payor's kind before the stored payor is selected.
    m_updating = true;
    SelectByItemData(m_cboSubsidyType, rs.field(QStringLiteral("SubsidyType")).toInt(), true);
    m_updating = false;
    fillPayors(rs.field(QStringLiteral("SubsidyId")).toInt());
    m_shownNextDue = m_dpDateNextDue->CurrentDate();
    applyTermType();
}

QString frmLease::Description(const Recordset& rs) const
{
    return db_GetDescription(dbType::Tenant, rs.field(QStringLiteral("IdTenant")).toInt()) +
           QStringLiteral(" at ") + db_GetDescription(dbType::Unit, rs.field(QStringLiteral("IdUnit")).toInt());
}

void frmLease::fillPayors(int keepId)
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    const int kind = GetSelectedItemData(m_cboSubsidyType);
    FillComboByType(kind == dbType::Tenant ? dbType::Tenant : dbType::Account, m_cboSubsidy, 0, false, false);
    if (keepId != 0)
        SelectByItemData(m_cboSubsidy, keepId, false);
    m_updating = wasUpdating;
    SetDirty();
}

void frmLease::applyTermType()
{
    const QString text = m_cboTermType->currentText();
    const bool fixedTerm = text != TermType::MTM && text != TermType::WTW;
    m_txtTerm->setEnabled(fixedTerm);
    m_lblExpireOption->setEnabled(fixedTerm);
    m_cboExpireOption->setEnabled(fixedTerm);
}

void frmLease::applySubsidy()
{
    EnableContainerControls(this, m_fraSubsidy, m_chkSubsidy->isChecked());
    if (m_ucLL)
        m_ucLL->setProperty("ShowSubsidy", m_chkSubsidy->isChecked());
}

void frmLease::applyOption()
{
    EnableContainerControls(this, m_fraLeaseOption, m_chkPurchaseOption->isChecked());
    if (m_ucLL)
        m_ucLL->setProperty("ShowOption", m_chkPurchaseOption->isChecked());
}

void frmLease::applyPets()
{
    m_mtxtPets->setEnabled(m_chkPets->isChecked());
}

void frmLease::unitChosen()
{
    // Only a new lease takes the rent of the unit chosen; a saved lease keeps its own.
    const int id = GetSelectedItemData(m_cboIdUnit);
    if (RecordId() == 0 && id != 0)
        m_txtRent->setText(Format(GetUnitRent(id), MoneyFormat));
}

void frmLease::zoom(const QString& tag)
{
    if (tag == QLatin1String("UNIT")) {
        if (const int id = GetSelectedItemData(m_cboIdUnit))
            OpenRecordEditor(dbType::Unit, id, 0, 0, 0);
    } else if (tag == QLatin1String("TENANT")) {
        if (const int id = GetSelectedItemData(m_cboIdTenant))
            OpenRecordEditor(dbType::Tenant, id, 0, 0, 0);
    }
}

void frmLease::RefreshState()
{
    const bool isNew = RecordId() == 0;
    const QString status = m_txtStatus->text();
    using namespace LeaseStatus;
    const bool running = status == Contracted || status == MTM || status == WTW;
    const bool ended = status == Expired || status == Broken;
    const bool known = status == Pending || running || status == Notice || ended;

    m_cboIdUnit->setEnabled(isNew);
    m_cboIdTenant->setEnabled(isNew);
    m_mnuBreakLease->setEnabled(!isNew && (status == Pending || running));
    m_mnuGiveNotice->setEnabled(!isNew && running);
    m_mnuCancelNotice->setEnabled(!isNew && status == Notice);
    m_mnuRenewLease->setEnabled(!isNew && ended);
    m_mnuRollForward->setEnabled(!isNew);
    m_mnuReprocess->setEnabled(!isNew);
    applyOption();
    applySubsidy();

    const bool startOn = isNew || status == Pending || !known;
    const bool renewedOn = !isNew;
    const bool vacatingOn = !isNew && (status == Notice || ended || !known);
    m_dpDateActive->setEnabled(startOn);
    m_lblDateActive->setEnabled(startOn);
    m_dpDateRenewed->setEnabled(renewedOn);
    m_lblDateRenewed->setEnabled(renewedOn);
    m_dpDateVacating->setEnabled(vacatingOn);
    m_lblDateVacating->setEnabled(vacatingOn);
    if (!vacatingOn) {
        const QSignalBlocker quiet(m_dpDateVacating);
        m_dpDateVacating->clear();
    }

    for (HostedPanel* panel : {m_ucLL, m_ucFOB}) {
        if (!panel)
            continue;
        panel->SetRecord(dbType::Lease, RecordId());
        panel->Refresh();
    }
    RecordEditor::RefreshState();
}

void frmLease::CheckRecord(QStringList& errors)
{
    if (GetSelectedItemData(m_cboIdUnit) == 0)
        errors << QStringLiteral("A unit must be specified.");
    if (GetSelectedItemData(m_cboIdTenant) == 0)
        errors << QStringLiteral("A tenant must be specified.");
    // Asked once: the next save of the same screen takes a lease without rent.
    if (RecordId() == 0 && !m_zeroRentWarned && SafeCCur(m_txtRent->text()) == Currency()) {
        errors << QStringLiteral("Rent rate should not be zero.");
        m_zeroRentWarned = true;
    }
}

bool frmLease::SaveRecord()
{
    m_saveFailure.clear();
    if (RecordEditor::SaveRecord())
        return true;
    if (!m_saveFailure.isEmpty())
        failed(m_saveFailure);
    return false;
}

bool frmLease::WriteOwnFields(Recordset& rs, bool isNew)
{
    const QDate today = Clock::today();
    if (isNew) {
        const int id = rs.field(QStringLiteral("IdLease")).toInt();
        const bool written =
            rs.setField(QStringLiteral("DateCreated"), today.toString(QStringLiteral("MM-dd-yyyy"))) &&
            rs.setField(QStringLiteral("DateRenewed"), rs.field(QStringLiteral("DateActive")).toString()) &&
            rs.setField(QStringLiteral("DateVacating"), QString()) &&
            rs.setField(QStringLiteral("Status"), LeaseStatus::Pending) &&
            rs.setField(QStringLiteral("RentAccount"), ConfigurationRecord.DefaultRentAccount) &&
            rs.setField(QStringLiteral("DepositAccount"), ConfigurationRecord.DefaultDepositAccount);
        if (!written) {
            m_saveFailure = rs.lastError();
            return false;
        }
        if (!AddLeaseDeposits(id, GetSelectedItemData(m_cboIdUnit), &m_saveFailure))
            return false;
    } else if (!keepEngineFields(rs, &m_saveFailure)) {
        return false;
    }
    if (!UpdateLeaseState(rs, today, isNew, &m_saveFailure))
        return false;
    UpdateRentStatus(rs);
    return true;
}

bool frmLease::keepEngineFields(Recordset& rs, QString* why)
{
    // The stored row keeps what the engine and the payments wrote since the screen showed it;
    // the due date too, unless the user changed it here.
    RecordsetPtr stored = db_OpenRecordset(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"),
                                           {rs.field(QStringLiteral("IdLease")).toInt()});
    if (!stored || stored->IsEOF())
        return true;
    QStringList fields;
    for (const char* field : kEngineFields)
        fields << QLatin1String(field);
    if (m_dpDateNextDue->CurrentDate() == m_shownNextDue)
        fields << QStringLiteral("DateNextDue");
    for (const QString& name : fields) {
        if (!rs.setField(name, stored->field(name).value())) {
            *why = rs.lastError();
            return false;
        }
    }
    return true;
}

void frmLease::reloadEngineFields()
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"), {RecordId()});
    if (!rs || rs->IsEOF())
        return;
    // A due date the user changed here stays as typed; a save still tells it from the stored one.
    const bool dueEdited = m_dpDateNextDue->CurrentDate() != m_shownNextDue;
    ShowStoredValues([&] {
        for (QWidget* w : findChildren<QWidget*>()) {
            const QString field = BoundFieldName(Tag(w));
            const bool due = field.compare(QLatin1String("DateNextDue"), Qt::CaseInsensitive) == 0;
            bool engine = due && !dueEdited;
            for (const char* name : kEngineFields)
                engine = engine || field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            if (!engine)
                continue;
            auto* edit = qobject_cast<QLineEdit*>(w);
            if (edit && Tag(w).startsWith(u'$'))
                edit->setText(Format(rs->field(field).toCurrency(), MoneyFormat));
            else if (edit)
                edit->setText(rs->field(field).toString());
            else if (auto* picker = qobject_cast<DatePicker*>(w))
                picker->SetCurrentDate(rs->field(field).toDate());
        }
    });
    m_shownNextDue = rs->field(QStringLiteral("DateNextDue")).toDate();
}

void frmLease::ledgerChanged()
{
    // Every change made through the ledger stores the lease's balances with it: show the row.
    if (RecordId() != 0)
        reloadEngineFields();
}

void frmLease::OnNotifyUpdate(int dbType, int Action, int Id)
{
    const bool isNew = RecordId() == 0;
    if (dbType == dbType::Unit && isNew) {
        m_updating = true;
        FillComboByType(dbType::Unit, m_cboIdUnit, GetSelectedItemData(m_cboIdUnit), true, false);
        m_updating = false;
    } else if (dbType == dbType::Tenant && isNew) {
        FillComboByType(dbType::Tenant, m_cboIdTenant, GetSelectedItemData(m_cboIdTenant), true, false);
    } else if (dbType == dbType::FileObject) {
        if (m_ucFOB)
            m_ucFOB->Refresh();
    } else if (dbType == dbType::Account) {
        fillPayors(GetSelectedItemData(m_cboSubsidy));
    } else if ((dbType == dbType::RentLog || dbType == dbType::Transaction) && !isNew) {
        // A charge added, changed or deleted anywhere, or a deposit charged or refunded, stores
        // the lease's balances before its notice: show them as stored. A batch (the catch-up's
        // commit) tells of many leases at once: read them once, after it.
        if (IsDeliveringNoticeBatch())
            m_reloadAfterBatch = true;
        else
            reloadEngineFields();
    } else if (dbType == dbType::Lease && !isNew && Id == RecordId()) {
        // A payment or a command moved this lease on. Unedited, the screen reloads whole; with
        // edits pending it takes the engine's fields and keeps what the user typed.
        if (IsDirty()) {
            reloadEngineFields();
        } else {
            // The page the user is on stays in front (a payment from the ledger keeps its page).
            const int page = m_tab1->currentIndex();
            Setup(RecordId(), 0, 0);
            m_tab1->setCurrentIndex(page);
        }
    }
    if (m_ucLL)
        m_ucLL->NotifyUpdate(dbType, Action, Id);
}

void frmLease::NotifyBatchEnd()
{
    if (std::exchange(m_reloadAfterBatch, false) && RecordId() != 0)
        reloadEngineFields();
}

void frmLease::failed(const QString& why)
{
    Prompt({PromptKind::Critical, PromptButtons::Ok, QStringLiteral("Whoa!"),
            QStringLiteral("The lease was not saved; nothing was changed.\n\n") + why, PromptAnswer::Ok, this});
}
