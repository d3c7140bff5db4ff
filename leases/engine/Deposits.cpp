#include "Deposits.h"

#include "Clock.h"
#include "Database.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "RentLog.h"

bool AddLeaseDeposits(int IdLease, int IdUnit, QString* why)
{
    // Only scopes the unit really has: a building or unit clause for id 0 would match every
    // template of the other scopes, which store 0 there.
    QString sql = QStringLiteral("SELECT * FROM Deposit WHERE (IsGlobal <> 0)");
    DbParams params;
    const int idBuilding = IdUnit > 0 ? db_GetUnitBuilding(IdUnit) : 0;
    if (idBuilding > 0) {
        sql += QStringLiteral(" OR (IdBuilding = ?)");
        params.push_back(idBuilding);
    }
    if (IdUnit > 0) {
        sql += QStringLiteral(" OR (IdUnit = ?)");
        params.push_back(IdUnit);
    }
    auto rs = db_OpenRecordset(sql, params);
    if (!rs) {
        if (why)
            *why = db_LastError();
        return false;
    }
    const QString today = db_DateText(Clock::today());
    for (; !rs->IsEOF(); rs->MoveNext()) {
        int idRentLog = 0;
        if (!SaveRentLog(IdLease, 0, today, RentLogClass::Deposit, QStringLiteral("Deposit"),
                         rs->field(QStringLiteral("Amount")).toCurrency(),
                         rs->field(QStringLiteral("Description")).toString(), 0, idRentLog, why))
            return false;
    }
    return true;
}
