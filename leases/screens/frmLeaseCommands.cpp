// The lease screen's commands: the four that set the lease's status and vacating date, and the
// two that run the posting engine again on this one lease. Each asks first, then writes the
// screen's fields and its own change in one transaction.
#include "frmLease.h"

#include "AllProg.h"
#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "DatePicker.h"
#include "FieldBinding.h"
#include "LeasePosting.h"
#include "LeaseState.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Transaction.h"

#include <QLineEdit>

namespace {
enum PostMode { NoPosting, PostReprocess, PostRollForward };
const QString kContinue = QStringLiteral("Do you want to continue?");
const QString kSure = QStringLiteral("Are you sure you want to continue?");
} // namespace

bool frmLease::confirm(const QString& title, const QStringList& lines)
{
    // One empty line before the last line.
    QStringList text = lines.mid(0, lines.size() - 1);
    text << QString() << lines.last();
    return Prompt({PromptKind::Information, PromptButtons::YesNo, title, text.join(QStringLiteral("\r\n")),
                   PromptAnswer::No, this}) == PromptAnswer::Yes;
}

void frmLease::GiveNotice()
{
    if (!confirm(QStringLiteral("Give Notice?"),
                 {QStringLiteral("Giving notice to this lease will change some options avaliable"),
                  QStringLiteral("and allow you to set a vacating date for the tenant."), kContinue}))
        return;
    const int days = NumOrZeroLng(m_txtNoticeDays->text());
    SetLeaseStatus(LeaseStatus::Notice, db_DateText(Clock::today().addDays(days)));
}

void frmLease::BreakLease()
{
    if (!confirm(QStringLiteral("Break Lease?"),
                 {QStringLiteral("Breaking lease changes it to inactive and gives options for"),
                  QStringLiteral("handling escrowed monies such as deposits and last months rent"),
                  QStringLiteral("that were paid in advance. Use this option if tenant is"),
                  QStringLiteral("vacating without giving notice."), kContinue}))
        return;
    SetLeaseStatus(LeaseStatus::Broken, Clock::today().toString(QStringLiteral("MM-dd-yyyy")));
}

void frmLease::CancelNotice()
{
    if (!confirm(QStringLiteral("Cancel Notice?"),
                 {QStringLiteral("Cancelling notice will return this lease to the state it"),
                  QStringLiteral("would be in according to the current settings."), kContinue}))
        return;
    SetLeaseStatus(LeaseStatus::Pending, QString());
}

void frmLease::RenewLease()
{
    if (!confirm(QStringLiteral("Renew Lease?"),
                 {QStringLiteral("Renewing lease will set it in correct state according to current"),
                  QStringLiteral("settings. Be sure date renewed is set correctly to ensure the."),
                  QStringLiteral("new expiration and warnings work correctly."), kContinue}))
        return;
    SetLeaseStatus(LeaseStatus::Pending, QString());
}

void frmLease::Reprocess()
{
    if (!confirm(QStringLiteral("Confirm Reprocess"),
                 {QStringLiteral("Reprocessing will re-post all charges currently due. You may have to remove "),
                  QStringLiteral("duplicate entries if some of these charges have already been posted. Please "),
                  QStringLiteral("consult the help files for more information."), kSure}))
        return;
    commitCommand(QString(), QString(), false, PostReprocess);
}

void frmLease::RollForward()
{
    if (!confirm(QStringLiteral("Confirm Roll Forward"),
                 {QStringLiteral("Rolling forward will post the charges due for the next due date. This should be used "),
                  QStringLiteral("when payments have been made in advance. Please consult the help files for more "
                                 "information."),
                  kSure}))
        return;
    commitCommand(QString(), QString(), false, PostRollForward);
}

bool frmLease::SetLeaseStatus(const QString& Status, const QString& DateVacating)
{
    return commitCommand(Status, DateVacating, true, NoPosting);
}

bool frmLease::writeCommandRow(Recordset& rs, const QString& Status, const QString& DateVacating, bool setStatus,
                               QString& why)
{
    const QStringList problems = FormToRecord(this, rs);
    if (!problems.isEmpty()) {
        why = problems.join(QStringLiteral("\n"));
        return false;
    }
    if (!keepEngineFields(rs, &why))
        return false;
    if (setStatus && !(rs.setField(QStringLiteral("Status"), Status) &&
                       rs.setField(QStringLiteral("DateVacating"), DateVacating))) {
        why = rs.lastError();
        return false;
    }
    // A status set here is forced through the state machine, which settles unit and tenant too.
    if (!UpdateLeaseState(rs, Clock::today(), setStatus, &why))
        return false;
    UpdateRentStatus(rs);
    if (!rs.Update()) {
        why = rs.lastError();
        return false;
    }
    return true;
}

bool frmLease::commitCommand(const QString& Status, const QString& DateVacating, bool setStatus, int postMode)
{
    // The screen's edits are checked before anything is written; a failed check stops the command.
    if (RecordId() == 0 || !ValidateRecord())
        return false;
    const int id = RecordId();
    QString why;
    {
        Transaction tx;
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"), {id});
        if (!rs) {
            why = db_LastError();
        } else if (!rs->IsEOF() && !writeCommandRow(*rs, Status, DateVacating, setStatus, why)) {
            rs->CancelUpdate();
            if (why.isEmpty())
                why = QStringLiteral("the lease's state could not be settled");
        }
        if (why.isEmpty() && postMode != NoPosting &&
            !PostLeaseChargesById(id, postMode == PostRollForward, postMode == PostReprocess, &why) && why.isEmpty())
            why = QStringLiteral("the lease could not be posted");
        if (why.isEmpty()) {
            // Held until the commit: every screen showing this lease reloads.
            BroadcastNotifyUpdate(dbType::Lease, 1, 0);
            if (setStatus)
                BroadcastNotifyUpdate(dbType::Lease, 1, id);
            ClearDirty();
            if (!tx.commit())
                why = db_LastError();
        }
    }
    if (!why.isEmpty()) {
        SetDirty();
        failed(why);
        return false;
    }
    Setup(id, 0, 0);
    return true;
}
