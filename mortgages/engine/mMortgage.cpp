#include "mMortgage.h"

#include "Batch.h"
#include "ChangeMark.h"
#include "Clock.h"
#include "Database.h"
#include "MortgageDates.h"
#include "FailureReason.h"
#include "RowSave.h"
#include "clsMortgage.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString Current = QStringLiteral("Current");

QDate readDay(const QString& text)
{
    const QDate day = MortgageDates::readDate(text);
    return day.isValid() ? day : db_ParseDate(text.trimmed());
}

QDate dayField(const Recordset& rs, const char* name)
{
    return readDay(rs.field(QString::fromLatin1(name)).toString());
}

// Grace days; a negative (or Null) grace counts as none, which also keeps the late-day step of the
// walk from running without end.
int graceDays(const Recordset& rs)
{
    return std::max(0, rs.field(QStringLiteral("graceperiod")).toInt());
}

bool set(Recordset& rs, const char* name, const DbValue& value)
{
    return rs.setField(QString::fromLatin1(name), value);
}

// The fields of a log line after its key, into the row rs stands on; does not call Update.
bool setLogLine(Recordset& rs, int IdMortgage, int IdTransaction, int Period, const QDate& DatePosted,
                const QString& Category, Currency Principal, Currency PayDown, Currency Interest, Currency Other,
                const QString& Description, int Flags)
{
    return set(rs, "IdMortgage", IdMortgage) && set(rs, "IdTransaction", IdTransaction) &&
           set(rs, "Period", Period) && rs.setField(QStringLiteral("DatePosted"), DatePosted) &&
           set(rs, "Category", Category) && set(rs, "Principal", Principal) && set(rs, "PayDown", PayDown) &&
           set(rs, "Interest", Interest) && set(rs, "Other", Other) &&
           set(rs, "Total", Principal + PayDown + Interest + Other) && set(rs, "Description", Description) &&
           set(rs, "Flags", Flags);
}

// New log lines one after another for the walk of a whole catch-up, through one prepared INSERT
// of every field: the engine's own values need none of a recordset's conversions, and a line
// costs no more than the row it writes.
class LogAppender {
public:
    // False with the error text when the database refuses the line.
    bool append(int IdMortgage, int Period, const QDate& DatePosted, const QString& Category, Currency Principal,
                Currency PayDown, Currency Interest, Currency Other, const QString& Description, int Flags,
                QString& error)
    {
        // A day's lines share their date, written once.
        if (DatePosted != m_day || m_dayText.isNull()) {
            m_day = DatePosted;
            m_dayText = DatePosted.isValid() ? DbValue(db_DateText(DatePosted)) : DbValue();
        }
        static const QString insert = QStringLiteral(
            "INSERT INTO MortgageLog (IdMortgageLog, IdMortgage, IdTransaction, Period, DatePosted, "
            "Category, Principal, PayDown, Interest, Other, Total, Description, Flags) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const Currency total = Principal + PayDown + Interest + Other;
        const int id = db_NextId();
        const bool written =
            id != 0 && db_Execute(insert, {id, IdMortgage, 0, Period, m_dayText, Category, Principal, PayDown,
                                           Interest, Other, total, Description, Flags});
        if (!written)
            error = db_LastError();
        return written;
    }

private:
    QDate m_day;
    DbValue m_dayText;
};

// What one catch-up keeps from loan to loan: the log it appends to, and a new loan object to
// fill from each row (built once a day rather than amortised anew for every loan it is thrown
// away for).
class PostingPass {
public:
    LogAppender log;

    clsMortgage newLoan()
    {
        const QDate today = Clock::today();
        if (!m_newLoan || m_builtOn != today) {
            m_newLoan.emplace();
            m_builtOn = today;
        }
        return *m_newLoan;
    }

private:
    std::optional<clsMortgage> m_newLoan;
    QDate m_builtOn;
};

// One run of the walk; the caller owns the transaction.
class PostingRun {
public:
    PostingRun(Recordset& rs, bool rollForward, bool reprocess, PostingPass& pass)
        : rs(rs), rollForward(rollForward), reprocess(reprocess),
          id(rs.field(QStringLiteral("IdMortgage")).toInt()), pass(pass)
    {
    }

    // False with `reason` set when the row cannot be brought up to date.
    bool run()
    {
        const QDate today = Clock::today();
        const QDate nextDue = dayField(rs, "NextDue");
        // A loan without a due date has nothing due; one whose stored date is no date is skipped and
        // reported, as a lease is, rather than walked as if it had none.
        if (!nextDue.isValid() && !rs.field(QStringLiteral("NextDue")).toString().trimmed().isEmpty())
            return refuse(QStringLiteral("The next due date is not a date."));
        const QDate endDay = (rollForward && nextDue.isValid()) ? nextDue : today;

        // The high-water mark: the last day already walked.
        QDate updated;
        if (rs.field(QStringLiteral("DateUpdated")).toString().trimmed().isEmpty()) {
            const QDate firstDue = dayField(rs, "FirstDue");
            if (!firstDue.isValid())
                return refuse(QStringLiteral("The first due date is not a date."));
            updated = firstDue.addMonths(-1); // the walk starts in the month before the first instalment
            if (!rs.setField(QStringLiteral("DateUpdated"), updated))
                return refuse(rs.lastError());
        } else if (reprocess && nextDue.isValid()) {
            updated = nextDue.addMonths(-1);
            if (!rs.setField(QStringLiteral("DateUpdated"), updated))
                return refuse(rs.lastError());
        } else {
            updated = dayField(rs, "DateUpdated");
            if (!updated.isValid())
                return refuse(QStringLiteral("The date it was last updated is not a date."));
        }

        const int grace = graceDays(rs);
        const int dayCount = nextDue.isValid() ? int(updated.daysTo(endDay)) : 0;
        if (dayCount >= 1) {
            if (!walk(updated, dayCount, nextDue, grace))
                return false;
            if (!rs.setField(QStringLiteral("DateUpdated"), endDay))
                return refuse(rs.lastError());
        }
        SetMortgageStatus(rs);
        if (!rs.Update())
            return refuse(rs.lastError());
        return true;
    }

    QString reason;

private:
    bool walk(const QDate& updated, int dayCount, const QDate& nextDue, int grace)
    {
        clsMortgage m = pass.newLoan();
        m.LoadRS(rs);
        if (!m.ReCalc())
            return refuse(m.lastError());
        const Currency escrow = rs.field(QStringLiteral("EscrowAmount")).toCurrency();
        const Currency insurance = rs.field(QStringLiteral("PMI")).toCurrency();
        const Currency lateFee = rs.field(QStringLiteral("LateFee")).toCurrency();

        const int statusField = rs.fieldIndex(QStringLiteral("Status"));
        QDate cursor = nextDue; // due dates before the stored NextDue are never posted
        QDate lateDay = cursor.addDays(grace);
        // The status goes by calendar month: asked once a month, not once a day.
        QDate monthEnd;
        bool current = false;
        for (int i = 1; i <= dayCount; ++i) {
            const QDate day = updated.addDays(i);
            if (!monthEnd.isValid() || day > monthEnd) {
                const QString status = m.GetStatus(day);
                if (rs.field(statusField).toString() != status)
                    rs.setField(statusField, status);
                current = status == Current;
                monthEnd = QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1);
            }
            if (!current)
                continue;
            // The cursor stays on a due date until two days after it, then steps on month by month
            // from its own value (a 31st becomes the 28th and stays there).
            while (cursor.daysTo(day) > 1)
                cursor = cursor.addMonths(1);
            while (lateDay.daysTo(day) > 1)
                lateDay = cursor.addDays(grace);

            if (day == cursor) {
                const int p = m.GetPeriod(day);
                if (!post(p, day, QStringLiteral("Mortgage Payment"), m.GetPPMT(p),
                          Currency::fromDouble(m.GetXPRI(p)), m.GetIPMT(p), Currency(),
                          QStringLiteral("Mortgage P & I Payment Due"), MtgLogBase))
                    return false;
                if (!escrow.isZero() && !post(p, day, QStringLiteral("Mortgage Escrow"), {}, {}, {}, escrow,
                                              QStringLiteral("Mortgage Escrow Payment"), MtgLogEscrow))
                    return false;
                if (!insurance.isZero() && !post(p, day, QStringLiteral("PMI Payment"), {}, {}, {}, insurance,
                                                 QStringLiteral("Mortgage PMI Payment"), MtgLogInsurance))
                    return false;
            }
            // No test of payment is made: the fee falls on its day whether or not it was paid.
            if (day == lateDay && lateFee > Currency() && grace > 0) {
                if (!post(m.GetPeriod(day), day, QStringLiteral("Late Payment"), {}, {}, {}, lateFee,
                          QStringLiteral("Late Payment"), MtgLogLateFee))
                    return false;
            }
        }
        return true;
    }

    bool post(int period, const QDate& day, const QString& category, Currency principal, Currency payDown,
              Currency interest, Currency other, const QString& description, int flags)
    {
        QString error;
        if (!pass.log.append(id, period, day, category, principal, payDown, interest, other, description,
                             flags, error))
            return refuse(QStringLiteral("A charge could not be written: %1").arg(error));
        return true;
    }

    bool refuse(const QString& why)
    {
        reason = why;
        return false;
    }

    Recordset& rs;
    bool rollForward;
    bool reprocess;
    int id;
    PostingPass& pass;
};

// The loans of a catch-up by rowid, read many rows to a statement: reading one loan's row costs
// far more in the statement and its fields than in the row. Rows read stay as stored only while
// the transaction they were read in is open (no other program can commit meanwhile) and nothing
// else in this program writes; the caller forgets them as soon as either may have happened.
class LoanRows {
public:
    static constexpr int RowsPerRead = 64;

    explicit LoanRows(std::vector<qint64> rowids) : m_rowids(std::move(rowids)) {}

    int count() const { return static_cast<int>(m_rowids.size()); }

    // The row of loan i, current in its recordset; null when the row is gone, and null with the
    // error when it could not be read. Loans are asked for in order.
    Recordset* row(int i, bool many, QString& error)
    {
        if (!m_rows || i < m_first || i >= m_end) {
            forget();
            const int end = std::min(count(), i + (many ? RowsPerRead : 1));
            m_rows = db_OpenRecordset(QStringLiteral("SELECT *, rowid AS RowNumber FROM Mortgage "
                                                     "WHERE rowid BETWEEN ? AND ? ORDER BY rowid"),
                                      {m_rowids[i], m_rowids[end - 1]});
            if (!m_rows) {
                error = db_LastError();
                return nullptr;
            }
            m_first = i;
            m_end = end;
            m_rowNumber = m_rows->fieldIndex(QStringLiteral("RowNumber"));
        }
        const qint64 wanted = m_rowids[i];
        while (!m_rows->IsEOF() && m_rows->field(m_rowNumber).toInt64() < wanted)
            m_rows->MoveNext();
        return !m_rows->IsEOF() && m_rows->field(m_rowNumber).toInt64() == wanted ? m_rows.get() : nullptr;
    }

    void forget()
    {
        db_CloseRecordset(m_rows);
        m_rows.reset();
    }

private:
    std::vector<qint64> m_rowids;
    RecordsetPtr m_rows;
    int m_first = 0;
    int m_end = 0; // loans m_first to m_end - 1 are in m_rows
    int m_rowNumber = -1;
};

bool postCharges(Recordset& rs, bool RollForward, bool Reprocess, QString* why, PostingPass& pass)
{
    Transaction tx;
    PostingRun run(rs, RollForward, Reprocess, pass);
    if (!run.run() || !tx.commit()) {
        rs.CancelUpdate();
        tx.rollback();
        return failWith(why, run.reason.isEmpty() ? db_LastError() : run.reason);
    }
    return true;
}

} // namespace

bool SaveMortgageLog(int IdMortgage, int IdTransaction, int Period, const QDate& DatePosted,
                     const QString& Category, Currency Principal, Currency PayDown, Currency Interest,
                     Currency Other, const QString& Description, int Flags, int& IdMortgageLog, QString* why)
{
    // No id, or one that names no row: a new row with a new id.
    RowForSave target = db_OpenRowForSave(QStringLiteral("MortgageLog"), QStringLiteral("IdMortgageLog"),
                                          IdMortgageLog, MissingRow::NewId);
    if (!target.rs)
        return failWith(why, target.reason());
    RecordsetPtr rs = std::move(target.rs);
    const int id = target.id;
    const bool written = setLogLine(*rs, IdMortgage, IdTransaction, Period, DatePosted, Category, Principal,
                                    PayDown, Interest, Other, Description, Flags);
    if (!written || !rs->Update()) {
        const QString reason = databaseRefused(rs.get());
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    db_CloseRecordset(rs);
    IdMortgageLog = id;
    return true;
}

void SetMortgageStatus(Recordset& rs)
{
    const Field balance = rs.field(QStringLiteral("CurrentPV"));
    const bool closed = !balance.isNull() && balance.toCurrency().isZero(); // a Null balance is not 0
    set(rs, "Status", closed ? QStringLiteral("Closed") : Current);
    if (closed) {
        set(rs, "PmtStatus", QStringLiteral("n/a"));
        return;
    }
    const QDate nextDue = dayField(rs, "NextDue");
    if (!nextDue.isValid()) {
        set(rs, "PmtStatus", QStringLiteral("n/a")); // nothing is due on a loan without a due date
        return;
    }
    const qint64 late = nextDue.daysTo(Clock::today());
    const int grace = graceDays(rs);
    const char* status = late <= 0 ? "OK" : late <= grace ? "Due" : "Late";
    set(rs, "PmtStatus", QString::fromLatin1(status));
}

bool PostMortgageCharges(Recordset& rs, bool RollForward, bool Reprocess, QString* why)
{
    PostingPass pass;
    return postCharges(rs, RollForward, Reprocess, why, pass);
}

bool PostMortgageChargesById(int IdMortgage, bool RollForward, bool Reprocess, QString* why)
{
    if (IdMortgage == 0)
        return true;
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {IdMortgage});
    if (!rs)
        return failWith(why, db_LastError());
    bool ok = true;
    if (rs->RecordCount() > 0)
        ok = PostMortgageCharges(*rs, RollForward, Reprocess, why);
    db_CloseRecordset(rs);
    return ok;
}

SkippedRecords PostAllMortgageCharges(const std::function<void()>& betweenLoans)
{
    SkippedRecords skipped;
    // Rows are taken by their place in the table, so every row is run once.
    RecordsetPtr list =
        db_OpenRecordset(QStringLiteral("SELECT rowid AS RowNumber FROM Mortgage ORDER BY rowid"));
    if (!list) {
        skipped.append(
            {0, QString(), QStringLiteral("The mortgages could not be read: %1").arg(db_LastError())});
        return skipped;
    }
    std::vector<qint64> rowids;
    for (; !list->IsEOF(); list->MoveNext())
        rowids.push_back(list->field(QStringLiteral("RowNumber")).toInt64());
    db_CloseRecordset(list);

    // Many loans to a commit, each in a savepoint of its own, so a failing one rolls back alone.
    Batch batch;
    PostingPass pass;
    LoanRows loans(std::move(rowids));
    for (int i = 0; i < loans.count(); ++i) {
        batch.beginRecord();
        // Many rows to a read only inside the batch's transaction: without one, each loan is read
        // just before its run.
        QString error;
        Recordset* rs = loans.row(i, batch.isOpen(), error);
        if (!error.isEmpty()) {
            skipped.append({0, QString(), QStringLiteral("A mortgage could not be read: %1").arg(error)});
        } else if (rs) {
            QString why;
            if (!postCharges(*rs, false, false, &why, pass))
                skipped.append({rs->field(QStringLiteral("IdMortgage")).toInt(),
                                rs->field(QStringLiteral("Description")).toString(), why});
        }
        if (!batch.endRecord())
            skipped.append({0, QString(), batch.lastError()});
        if (!batch.isOpen())
            loans.forget();
        if (betweenLoans) {
            // While the loop yields, a screen may post or pay a later loan: a row read before that
            // would walk its days a second time and write back stale values.
            const DbChangeMark before = db_ChangeMark();
            betweenLoans();
            if (!batch.isOpen() || db_ChangeMark() != before)
                loans.forget();
        }
    }
    loans.forget();
    if (!batch.commit())
        skipped.append({0, QString(), batch.lastError()});
    return skipped;
}

QString SkippedMortgagesMessage(const SkippedRecords& skipped)
{
    static const SkippedWording wording{
        QString(), // the daily catch-up shows it under its own title
        QStringLiteral("The following mortgages could not be brought up to date:"),
        QString(), // a list that could not be read says so in its reason
        QStringLiteral("Mortgage %1"),
        QStringLiteral("%1"),
        QString(),
        QString(),
    };
    return SkippedRecordsMessage(skipped, wording);
}
