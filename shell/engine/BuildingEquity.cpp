#include "BuildingEquity.h"

#include "Currency.h"
#include "Database.h"

double CalcBuildingEquity(int IdBuilding, double& MktValue)
{
    if (MktValue == 0.0) {
        RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT MktValue FROM Building WHERE IdBuilding = ?"), {IdBuilding}, true);
        if (rs && rs->RecordCount() > 0 && !rs->field("MktValue").isNull())
            MktValue = rs->field("MktValue").toCurrency().toDouble();
    }
    // Summed as money, so many balances add up to the cent.
    Currency balances;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT CurrentPV FROM Mortgage WHERE IdBuilding = ?"),
                                       {IdBuilding}, true);
    if (rs && rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            if (!rs->field("CurrentPV").isNull())
                balances += rs->field("CurrentPV").toCurrency();
        }
    }
    return (Currency::fromDouble(MktValue) - balances).toDouble();
}
