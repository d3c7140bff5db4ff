#include "RentCharges.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "Deletion.h"
#include "FailureReason.h"
#include "RecordTypes.h"
#include "RentLog.h"
#include "RowSave.h"

QStringList ChargeCategories(int Class)
{
    switch (Class) {
    case RentLogClass::Rent:
        return {"Rent", "Late Fee", "Utilities", "Application Fee", "NSF Fee", "Service Fee", "Misc Charge"};
    case RentLogClass::Subsidy:
        return {"Rent Subsidy", "Late Fee", "Utilities", "NSF Fee", "Service Fee", "Misc Charge"};
    case RentLogClass::Deposit:
        return {"Damage Deposit", "Cleaning Deposit", "Pet Deposit", "Key Deposit", "Misc Deposit"};
    case RentLogClass::OptionCredit:
        return {"Option Credit", "Misc Credit"};
    default:
        return {};
    }
}

QString DefaultChargeCategory(int Class)
{
    switch (Class) {
    case RentLogClass::Rent:
    case RentLogClass::Subsidy:
        return QStringLiteral("Misc Charge");
    case RentLogClass::Deposit:
        return QStringLiteral("Misc Deposit");
    case RentLogClass::OptionCredit:
        return QStringLiteral("Misc Credit");
    default:
        return QString();
    }
}

QStringList SplitCategories(int Class)
{
    if (Class == RentLogClass::Rent)
        return {"Rent", "Deferred Rent", "Late Fee", "Utilities", "Application Fee", "NSF Fee", "Service Fee",
                "Misc Charge"};
    if (Class == RentLogClass::Subsidy || Class == RentLogClass::Deposit)
        return ChargeCategories(Class);
    return {};
}

void RentLogCharge::SetTexts(const QString& datePosted, const QString& category, const QString& description)
{
    DatePosted = datePosted.trimmed().left(10);
    Category = category.trimmed().left(20);
    Description = description.trimmed().left(50);
}

RentLogCharge NewRentLogCharge(int IdLease, int Class)
{
    RentLogCharge charge;
    charge.IdLease = IdLease;
    charge.Class = Class;
    const QString category = DefaultChargeCategory(Class);
    charge.SetTexts(db_DateText(Clock::today()), category, category);
    return charge;
}

namespace {
RecordsetPtr openLine(int IdRentLog)
{
    return db_OpenRecordset(QStringLiteral("SELECT * FROM RentLog WHERE IdRentLog = ?"), {IdRentLog});
}
} // namespace

std::optional<RentLogCharge> LoadRentLogCharge(int IdRentLog, int* rows)
{
    const RecordsetPtr rs = openLine(IdRentLog);
    if (rows)
        *rows = rs ? rs->RecordCount() : 0;
    if (!rs || rs->IsEOF())
        return std::nullopt;
    RentLogCharge charge;
    charge.IdRentLog = rs->field("IdRentLog").toInt();
    charge.IdLease = rs->field("IdLease").toInt();
    charge.IdTransaction = rs->field("IdTransaction").toInt();
    charge.Class = rs->field("Class").toInt();
    charge.Amount = rs->field("Amount").toCurrency();
    charge.Flags = rs->field("Flags").toInt();
    charge.SetTexts(rs->field("DatePosted").toString(), rs->field("Category").toString(),
                    rs->field("Description").toString());
    return charge;
}

bool SaveRentLogCharge(RentLogCharge& charge, QString* why)
{
    const QDate posted = db_ParseDate(charge.DatePosted);
    if (!posted.isValid())
        return failWith(why, QStringLiteral("the date \"%1\" is not a date").arg(charge.DatePosted));
    Transaction tx;
    RowForSave target;
    if (charge.IdRentLog != 0) {
        target.rs = openLine(charge.IdRentLog);
        target.id = charge.IdRentLog;
        if (target.rs && target.rs->IsEOF())
            return failWith(why, QStringLiteral("the charge was deleted by another screen meanwhile"));
        if (!target.rs)
            return failWith(why, databaseRefused());
    } else {
        target = db_OpenRowForSave(QStringLiteral("RentLog"), QStringLiteral("IdRentLog"), 0, MissingRow::NewId);
        if (!target.rs)
            return failWith(why, target.reason());
    }
    Recordset& rs = *target.rs;
    const bool written = rs.setField("IdRentLog", target.id) && rs.setField("IdLease", charge.IdLease) &&
                         rs.setField("IdTransaction", charge.IdTransaction) && rs.setField("DatePosted", posted) &&
                         rs.setField("Class", charge.Class) && rs.setField("Category", charge.Category) &&
                         rs.setField("Amount", charge.Amount) && rs.setField("Description", charge.Description) &&
                         rs.setField("Flags", charge.Flags) && rs.Update();
    if (!written) {
        const QString reason = databaseRefused(&rs);
        rs.CancelUpdate();
        return failWith(why, reason);
    }
    if (!StoreLeaseBalances(charge.IdLease, why))
        return false;
    BroadcastNotifyUpdate(dbType::RentLog, 1, 0);
    if (!tx.commit())
        return failWith(why, databaseRefused());
    charge.IdRentLog = target.id;
    return true;
}

std::optional<RentSplit> RentSplit::Load(int IdRentLog)
{
    std::optional<RentLogCharge> charge = LoadRentLogCharge(IdRentLog);
    if (!charge)
        return std::nullopt;
    return RentSplit{*charge};
}

bool RentSplit::IsRentLine() const
{
    return (Charge.Flags & RentLogFlags::AdvancesDueDate) != 0;
}

bool RentSplit::SaveSplit(const SplitPart& first, const SplitPart& second, QString* why) const
{
    SplitPart parts[2] = {first, second};
    parts[0].Amount = WholeCents(first.Amount);
    parts[1].Amount = AutoCalc ? RestAfter(first.Amount) : WholeCents(second.Amount);
    if (parts[0].Amount.isZero() && parts[1].Amount.isZero())
        return failWith(why, QStringLiteral("Both parts of the split are 0, so the charge was not split."));
    Transaction tx;
    if (!tx.isActive())
        return failWith(why, databaseRefused());
    // Read again: a charge paid, released or deleted meanwhile would be split into lines that
    // duplicate or contradict what the other screen did.
    const RentLogCharge& c = Charge;
    const std::optional<RentLogCharge> now = LoadRentLogCharge(c.IdRentLog);
    if (!now)
        return failWith(why, QStringLiteral("The charge was deleted by another screen, so it was not split."));
    if (now->IdTransaction != c.IdTransaction)
        return failWith(why, QStringLiteral("The charge was paid or released by another screen since it was "
                                            "opened, so it was not split."));
    for (const SplitPart* part : {&parts[0], &parts[1]}) {
        const int flags = IsRentLine() && part->IncrementsDueDate ? int(RentLogFlags::AdvancesDueDate) : 0;
        int id = 0;
        if (!SaveRentLog(c.IdLease, c.IdTransaction, db_DateText(part->DatePosted), c.Class, part->Category.left(20),
                         part->Amount, part->Description.left(50), flags, id, why))
            return false;
    }
    if (!db_DeleteRecord(dbType::RentLog, c.IdRentLog, false, false))
        return failWith(why, QStringLiteral("The original charge could not be deleted, so it was not split."));
    if (!StoreLeaseBalances(c.IdLease, why))
        return false;
    return tx.commit() || failWith(why, databaseRefused());
}

bool DeleteRentLogLine(int IdLease, int IdRentLog, QString* why)
{
    if (why)
        why->clear();
    if (!db_DeleteRecord(dbType::RentLog, IdRentLog, true, true))
        return false;
    // The line is gone whether or not the balances could follow it: the screens hear of it.
    StoreLeaseBalances(IdLease, why);
    BroadcastNotifyUpdate(dbType::RentLog, 1, 0);
    return true;
}

bool DeleteRentLogLines(int IdLease, const QList<int>& IdRentLogs, QString* why)
{
    Transaction tx;
    for (int id : IdRentLogs) {
        if (id != 0 && !db_DeleteRecord(dbType::RentLog, id, false, true))
            return failWith(why, databaseRefused());
    }
    if (!StoreLeaseBalances(IdLease, why))
        return false;
    BroadcastNotifyUpdate(dbType::RentLog, 2, 0);
    if (!tx.commit())
        return failWith(why, databaseRefused());
    if (why)
        why->clear();
    return true;
}
