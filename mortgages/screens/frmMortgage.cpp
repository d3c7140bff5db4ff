// The mortgage screen: opening, loading, the terms between the controls and the loan, change
// tracking, validation, saving, the payoff and the change notices.
#include "frmMortgage.h"

#include "MtgLog.h"

#include "AllProg.h"
#include "AmountText.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "Format.h"
#include "HostedPanels.h"
#include "MortgageDates.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Transaction.h"
#include "WindowUtils.h"
#include "mMortgage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <cmath>

namespace {
QString money(double value)
{
    return Format(value, MoneyFormat);
}

// Controls the screen fills itself are not edits.
void showText(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

void tick(QCheckBox* check, bool on)
{
    const QSignalBlocker quiet(check);
    check->setChecked(on);
}

int halfEven(double value)
{
    return int(std::rint(value));
}

// A 16-bit product, as the period fields hold.
int product16(int value, int unit)
{
    return std::clamp(value * unit, -32768, 32767);
}
} // namespace

frmMortgage::~frmMortgage() = default;

void frmMortgage::Setup(int IdMortgage, int IdBuilding)
{
    m_isCurrent = false;
    for (int& unit : m_unit)
        unit = 1;
    RecordEditor::Setup(IdMortgage, IdBuilding);
}

// InitScreen: the first page, the lists, the view settings, the default dates and units.
void frmMortgage::NewRecord()
{
    m_currentTab = -1;
    {
        const QSignalBlocker quiet(m_tab1);
        m_tab1->setCurrentIndex(0);
    }
    tabChanged(0, -1);
    fillAccounts(false);
    fillBuildings(ParentId());
    readViewSettings();
    const QDate today = Clock::today();
    m_dpFirstDue->SetCurrentDate(QDate(today.year(), today.month(), 1).addMonths(1));
    m_dpDue->SetCurrentDate(QDate());
    for (auto& options : m_opt)
        options[0]->setChecked(true);
    m_mtg = std::make_unique<clsMortgage>();
    RecordEditor::NewRecord();
}

namespace {
// Refills a list selecting selectId; with 0 the "none" entry.
void refill(int kind, QComboBox* combo, int selectId)
{
    FillComboByType(kind, combo, selectId, true, false);
    if (selectId == 0)
        combo->setCurrentIndex(0);
}
} // namespace

void frmMortgage::fillAccounts(bool keepSelection)
{
    for (auto [kind, combo] : {std::pair{int(dbType::AccountMortgagee), m_cboIdMortgagee},
                               std::pair{int(dbType::Account), m_cboIdMortgagor},
                               std::pair{int(dbType::AccountMortgagee), m_cboIdEscrow}})
        refill(kind, combo, keepSelection ? GetSelectedItemData(combo) : 0);
}

void frmMortgage::fillBuildings(int selectId)
{
    refill(dbType::Building, m_cboIdBuilding, selectId);
}

QString frmMortgage::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

void frmMortgage::AfterLoad(const Recordset& rs)
{
    m_isCurrent = rs.field(QStringLiteral("Status")).toString() == MortgageStatus::Current;
    m_mtg->LoadRS(rs);
}

// The loan again from its row, leaving what the user typed in the bound controls.
void frmMortgage::reloadTerms()
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {RecordId()});
    if (!rs || rs->IsEOF())
        return;
    AfterLoad(*rs);
    const QString description = Description(*rs);
    setWindowTitle(QStringLiteral("Mortgage: ") + description);
    if (auto* title = findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setText(QStringLiteral("Editing Mortgage: ") + description);
    SetTag(this, QString::number(RecordId()));
    db_CloseRecordset(rs);
}

void frmMortgage::RefreshState()
{
    // The panels follow the loan shown (a save of a new loan gives them the new id) and show what
    // is stored now: a roll forward or a reprocess has just posted charges.
    if (m_ucMtgLog->IdMortgage() != RecordId())
        m_ucMtgLog->setIdMortgage(RecordId());
    else
        m_ucMtgLog->NotifyUpdate(dbType::MortgageLog, 1, 0);
    if (m_files) {
        m_files->SetRecord(dbType::Mortgage, RecordId());
        m_files->Refresh();
    }
    RecalcTerms(true);
    UpdateControls();
}

void frmMortgage::UpdateControls()
{
    for (QAction* entry : {m_mnuReprocess, m_mnuRollForward, m_mnuChangeRate, m_mnuPayoff})
        entry->setEnabled(m_isCurrent);
    const bool isNew = RecordId() == 0;
    m_dpDue->setEnabled(isNew);
    RecordEditor::RefreshState();
    EnableFrameControls(this, m_fraRequired, isNew);
    syncFrames();
}

void frmMortgage::syncFrames()
{
    EnableFrameControls(this, m_fraARM, m_chkARM->isChecked());
    EnableFrameControls(this, m_fraPPM, m_chkPPM->isChecked());
    EnableFrameControls(this, m_fraBalloon, m_chkBalloon->isChecked());
}

void frmMortgage::MarkChanged()
{
    SetDirty();
    m_mnuChangeRate->setEnabled(m_chkARM->isChecked());
    syncFrames();
}

void frmMortgage::loanKindClicked()
{
    if (IsLoading())
        return;
    MarkChanged();
    RecalcTerms(false);
}

void frmMortgage::periodUnitClicked(PeriodBox which, int unit)
{
    if (IsLoading())
        return;
    if (unit != m_unit[which]) {
        QLineEdit* edit = m_periodBox[which];
        const int whole = NumOrZeroInt(edit->text());
        // The loan takes the whole number shown in the new unit, as typed.
        showText(edit, QString::number(unit == 12 ? whole / 12 : product16(whole, 12)));
        m_unit[which] = unit;
    }
    MarkChanged();
    RecalcTerms(false);
}

bool frmMortgage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && IsDirty() && !IsLoading())
        RecalcTerms(false);
    return RecordEditor::eventFilter(watched, event);
}

void frmMortgage::controlsToTerms()
{
    clsMortgage& m = *m_mtg;
    const QDate firstDue = m_dpFirstDue->CurrentDate();
    if (firstDue.isValid())
        m.setFirstDue(QStringLiteral("%1/%2/%3")
                          .arg(firstDue.month())
                          .arg(firstDue.day(), 2, 10, QLatin1Char('0'))
                          .arg(firstDue.year()));
    const auto number = [this](const QLineEdit* edit, int unit = 1) {
        return termValue(edit, NumOrZeroDbl(edit->text()) * unit);
    };
    const auto whole = [this](const QLineEdit* edit, int unit) {
        return int(termValue(edit, product16(NumOrZeroInt(edit->text()), unit)));
    };
    m.setOrigPV(number(m_txtOrig[0]));
    m.setOrigRate(number(m_txtOrig[1]));
    m.setOrigPer(number(m_txtOrig[2], m_unit[OrigPer]));
    m.setIntOnly(m_chkIntOnly->isChecked());
    m.setBalloon(m_chkBalloon->isChecked());
    m.setBalloonPer(halfEven(number(m_txtBalloon[0], m_unit[BalloonPer])));
    m.setPPM(m_chkPPM->isChecked());
    m.setPPMPct(number(m_txtPPM[0]));
    m.setPPMTrigger(number(m_txtPPM[1]));
    m.setPPMPer(halfEven(number(m_txtPPM[2], m_unit[PPMPer])));
    m.setARM(m_chkARM->isChecked());
    m.setARMLockedPer(whole(m_txtARM[0], m_unit[ARMLockedPer]));
    m.setARMAdjPer(whole(m_txtARM[1], m_unit[ARMAdjPer]));
    m.setARMPerCap(number(m_txtARM[2]));
    m.setARMLifeCap(number(m_txtARM[3]));
}

void frmMortgage::showTerm(QLineEdit* edit, const QString& text, double value)
{
    ::showText(edit, text);
    m_shownTerms[edit] = {edit->text(), value}; // as the box holds it, cut to its width
}

bool frmMortgage::termEdited(const QLineEdit* edit) const
{
    const auto shown = m_shownTerms.constFind(edit);
    return shown == m_shownTerms.constEnd() || shown->text != edit->text();
}

double frmMortgage::termValue(const QLineEdit* edit, double typed) const
{
    return termEdited(edit) ? typed : m_shownTerms.value(edit).value;
}

void frmMortgage::termsToControls(QLineEdit* typing)
{
    const clsMortgage& m = *m_mtg;
    const auto show = [this, typing](QLineEdit* edit, const QString& text, double value) {
        if (edit != typing)
            showTerm(edit, text, value);
    };
    const auto periods = [this, &show](QLineEdit* edit, double months, PeriodBox unit) {
        show(edit, AmountText::number(months / m_unit[unit]), months);
    };
    show(m_txtOrig[0], money(m.OrigPV()), m.OrigPV());
    show(m_txtOrig[1], AmountText::number(m.OrigRate()), m.OrigRate());
    periods(m_txtOrig[2], m.OrigPer(), OrigPer);
    showText(m_txtOrig[3], money(m.OrigPmt()));
    tick(m_chkIntOnly, m.IntOnly());
    tick(m_chkBalloon, m.Balloon());
    periods(m_txtBalloon[0], m.BalloonPer(), BalloonPer);
    showText(m_txtBalloon[1], money(m.BalloonPmt()));
    tick(m_chkPPM, m.PPM());
    show(m_txtPPM[0], money(m.PPMPct()), m.PPMPct());
    show(m_txtPPM[1], money(m.PPMTrigger()), m.PPMTrigger());
    periods(m_txtPPM[2], m.PPMPer(), PPMPer);
    tick(m_chkARM, m.ARM());
    periods(m_txtARM[0], m.ARMLockedPer(), ARMLockedPer);
    periods(m_txtARM[1], m.ARMAdjPer(), ARMAdjPer);
    show(m_txtARM[2], AmountText::number(m.ARMPerCap()), m.ARMPerCap());
    show(m_txtARM[3], AmountText::number(m.ARMLifeCap()), m.ARMLifeCap());
}

void frmMortgage::RecalcTerms(bool DisplayOnly, QLineEdit* typing)
{
    if (!DisplayOnly)
        controlsToTerms();
    m_mtg->ReCalc();
    UpdateChart();
    const QDate due = m_mtg->NextDue();
    {
        const QSignalBlocker quiet(m_dpDue);
        m_dpDue->SetCurrentDate(due == MortgageDates::zeroDate() ? QDate() : due);
    }
    showText(m_txtCurrentPV, money(m_mtg->GetPV(0)));
    showText(m_txtCurrentI, Format(m_mtg->GetRate(0), QStringLiteral("#.00")));
    showText(m_txtCurrentPmt, Format(m_mtg->GetPMT(0), MoneyFormat));
    showText(m_txtRemainingTerm, Format(m_mtg->GetPeriodsRemaining(), QStringLiteral("#")));
    termsToControls(typing);
}

void frmMortgage::CheckRecord(QStringList& errors)
{
    if (m_txtAccountNumber->text().trimmed().isEmpty())
        errors << QStringLiteral("An account number entered.");
}

bool frmMortgage::ValidateRecord()
{
    if (!RecordEditor::ValidateRecord())
        return false;
    if (RecordId() != 0)
        return true;
    const PromptAnswer answer = Prompt(
        {PromptKind::Information, PromptButtons::YesNo, QStringLiteral("Verify Save"),
         QStringLiteral("Make sure all origination values are correct before saving this mortgage. Once these\n"
                        "entries are saved they cannot be changed. You can view the amortization before saving\n"
                        "to make sure the values match up with what you are expecting.\n\n"
                        "Do you want to continue and save?"),
         PromptAnswer::Yes, this});
    return answer == PromptAnswer::Yes;
}

bool frmMortgage::SaveRecord()
{
    m_postFailure.clear();
    if (RecordEditor::SaveRecord())
        return true;
    if (!m_postFailure.isEmpty())
        ShowMessage(QStringLiteral("The mortgage could not be saved: %1").arg(m_postFailure),
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
    return false;
}

// Runs inside the save's transaction, after the bound controls were written.
bool frmMortgage::WriteOwnFields(Recordset& rs, bool)
{
    RecalcTerms(false);
    if (!m_mtg->SaveRS(rs)) {
        m_postFailure = rs.lastError();
        return false;
    }
    const QString account = rs.field(QStringLiteral("AccountNumber")).toString();
    const QString description = GetSelectedItemData(m_cboIdMortgagee) != 0
                                    ? m_cboIdMortgagee->currentText() + QLatin1Char(' ') + account
                                    : account;
    // The field holds 50 characters; a long lender name must not make the save fail.
    if (!rs.setField(QStringLiteral("Description"), description.left(50))) {
        m_postFailure = rs.lastError();
        return false;
    }
    QString why;
    if (!PostMortgageCharges(rs, false, false, &why)) {
        m_postFailure = why;
        return false;
    }
    return true;
}

void frmMortgage::PostPayoff()
{
    const PromptAnswer answer = Prompt(
        {PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Close Mortgage?"),
         QStringLiteral("Prior to closing a mortgage, please make sure all outstanding payments have been made and there\n"
                        "are no charges listed on the Payments tab. Any items remaining there at this point will be removed.\n\n"
                        "This process will post a final charge for the outstanding balance of the mortgage. Once this has\n"
                        "been paid the mortgage will show a zero balance and will show as closed.\n\n"
                        "Press Yes to continue or No to cancel."),
         PromptAnswer::No, this});
    if (answer != PromptAnswer::Yes)
        return;
    // The loan is read before anything is removed, and the removal and the payoff charge are one
    // change: a failure leaves every charge in place.
    clsMortgage stored;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT CurrentPeriod, CurrentPV FROM Mortgage WHERE IdMortgage = ?"), {RecordId()});
    if (!rs || rs->IsEOF() || !stored.LoadMtg(RecordId()) || !stored.ReCalc()) {
        ShowMessage(QStringLiteral("Error: Mortgage information could not be retrieved.\n\nPress OK to continue"),
                    QStringLiteral("Error!"), PromptKind::Warning, this);
        return;
    }
    const int period = rs->field(QStringLiteral("CurrentPeriod")).toInt();
    const Currency balance = rs->field(QStringLiteral("CurrentPV")).toCurrency();
    db_CloseRecordset(rs);
    // Principal and interest of the period now due, from the schedule.
    const Currency principal = stored.GetPPMT(period);
    const Currency interest = stored.GetIPMT(period);

    QString failure;
    {
        Transaction tx;
        int idLog = 0;
        if (!db_Execute(QStringLiteral("DELETE FROM MortgageLog WHERE (IdMortgage = ?) AND (IdTransaction = 0)"),
                        {RecordId()}))
            failure = db_LastError();
        else if (SaveMortgageLog(RecordId(), 0, period, Clock::today(), QStringLiteral("Mortgage Payoff"), principal,
                                 balance - principal, interest, Currency(), QStringLiteral("Mortgage Payoff"),
                                 MtgLogBase, idLog) == 0)
            failure = db_LastError();
        else
            BroadcastNotifyUpdate(dbType::MortgageLog, 0, 0);
        if (failure.isEmpty() && !tx.commit())
            failure = db_LastError();
    }
    if (!failure.isEmpty()) {
        ShowMessage(QStringLiteral("The payoff could not be posted; no charge was changed.\n\n") + failure,
                    QStringLiteral("Error!"), PromptKind::Warning, this);
        return;
    }
    ShowMessage(QStringLiteral("A payoff charge has been posted and all other charges have been removed. To complete the\n"
                               "you need to make the final payment. Once this has been completed the mortgage status will\n"
                               "change to closed and no more charges will be posted."),
                QStringLiteral("Payoff Posted"), PromptKind::Information, this);
}

void frmMortgage::OnNotifyUpdate(int dbType, int Action, int Id)
{
    switch (dbType) {
    case dbType::Building:
        fillBuildings(GetSelectedItemData(m_cboIdBuilding));
        break;
    case dbType::Account:
        fillAccounts(true);
        break;
    case dbType::FileObject:
        if (m_files)
            m_files->Refresh();
        break;
    case dbType::Mortgage:
        if (Action == 3 && Id != 0 && Id == RecordId()) {
            reloadTerms();
            RecalcTerms(true);
            // A payment may have paid the loan off, a deletion opened it again: the commands of a
            // running loan follow.
            UpdateControls();
        }
        break;
    default:
        break;
    }
    m_ucMtgLog->NotifyUpdate(dbType, Action, Id);
}

void frmMortgage::OnClosing()
{
    m_mtg = std::make_unique<clsMortgage>();
}
