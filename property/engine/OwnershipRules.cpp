#include "OwnershipRules.h"

#include "Database.h"

#include <cmath>

double OwnershipTotal(int idBuilding)
{
    const DbValue sum =
        db_GetResult(QStringLiteral("SELECT SUM(Percent) AS Result FROM OwnerLink WHERE IdBuilding = ?"),
                     {idBuilding});
    return std::round(sum.toDouble() * 10000.0) / 10000.0;
}

bool OwnershipIsWhole(double total)
{
    return std::round(total * 10000.0) == 1000000.0;
}

QString OwnershipNotice(double total)
{
    return QStringLiteral("Note: the total ownership for this building is currently %1%")
        .arg(QString::number(std::round(total * 10000.0) / 10000.0, 'g', 15));
}

bool MakeSolePrimaryOwner(int idBuilding, int idOwnerLink)
{
    return db_Execute(QStringLiteral("UPDATE OwnerLink SET IsPrimary = 0 WHERE IdBuilding = ? AND IdOwnerLink <> ?"),
                      {idBuilding, idOwnerLink});
}

int PrimaryOwnerCount(int idBuilding)
{
    return db_CountWhere(QStringLiteral("OwnerLink"), QStringLiteral("IdBuilding = ? AND IsPrimary <> 0"),
                         {idBuilding});
}

bool SetPrimaryOwner(int idOwnerLink)
{
    return db_Execute(QStringLiteral("UPDATE OwnerLink SET IsPrimary = 1 WHERE IdOwnerLink = ?"), {idOwnerLink});
}

namespace {
bool linkExists(const QString& table, const QString& key, int idLink, int idBuilding, int idAccount)
{
    return db_CountWhere(table,
                         db_QuoteName(key) + QStringLiteral(" <> ? AND IdBuilding = ? AND IdAccount = ?"),
                         {idLink, idBuilding, idAccount}) > 0;
}
} // namespace

bool OwnerLinkExists(int idLink, int idBuilding, int idAccount)
{
    return linkExists(QStringLiteral("OwnerLink"), QStringLiteral("IdOwnerLink"), idLink, idBuilding, idAccount);
}

bool ManagerLinkExists(int idLink, int idBuilding, int idAccount)
{
    return linkExists(QStringLiteral("ManagerLink"), QStringLiteral("IdManagerLink"), idLink, idBuilding,
                      idAccount);
}
