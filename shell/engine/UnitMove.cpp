#include "UnitMove.h"

#include "Broadcast.h"
#include "Database.h"
#include "RecordTypes.h"
#include "Transaction.h"

bool MoveUnitToBuilding(int idUnit, int idBuilding, QString& error)
{
    Transaction tx;
    const DbParams params{idBuilding, idUnit};
    const bool written =
        db_Execute(QStringLiteral("UPDATE Unit SET IdBuilding = ? WHERE IdUnit = ?"), params) &&
        db_Execute(QStringLiteral("UPDATE AutoEvent SET IdBuilding = ? WHERE IdUnit = ?"), params) &&
        db_Execute(QStringLiteral("UPDATE Transactions SET IdBuilding = ? WHERE IdUnit = ?"), params) &&
        (db_CountWhere(QStringLiteral("Unit"), QStringLiteral("IdBuilding = ?"), {idBuilding}) <= 1 ||
         db_Execute(QStringLiteral("UPDATE Building SET Multi = 1 WHERE IdBuilding = ?"), {idBuilding}));
    if (!written) {
        error = db_LastError();
        return false; // rolled back: the unit, its events and its transactions stay where they were
    }
    // Held until the commit, dropped with a rollback.
    BroadcastNotifyUpdate(dbType::Unit, 1, 0);
    BroadcastNotifyUpdate(dbType::AutoEvent, 1, 0);
    BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
    if (!tx.commit()) {
        error = db_LastError();
        return false;
    }
    return true;
}
