#include "Descriptions.h"

#include "Configuration.h"
#include "Database.h"
#include "RecordTypes.h"

namespace {
// "Last, First" and, when the tenant has one, a blank and the initial. An empty initial counts as
// none, so a tenant saved with a blank initial gets no trailing blank.
const QString tenantName =
    QStringLiteral("CASE WHEN ifnull(Initial,'') = '' THEN LastName || ', ' || FirstName "
                   "ELSE LastName || ', ' || FirstName || ' ' || Initial END");
const QString leaseName = QStringLiteral("Tenant.LastName || ', ' || Building.Address || ' ' || Unit.Unit");
const QString leaseJoin =
    QStringLiteral("FROM Lease, Building, Unit, Tenant "
                   "WHERE (Lease.IdUnit = Unit.IdUnit) AND (Unit.IdBuilding = Building.IdBuilding) "
                   "AND (Lease.IdTenant = Tenant.IdTenant)");

bool isAccountCode(int code)
{
    switch (code) {
    case dbType::Account:
    case dbType::Owner:
    case dbType::Manager:
    case dbType::AccountOwner:
    case dbType::AccountManager:
    case dbType::AccountVendor:
    case dbType::AccountBank:
    case dbType::AccountInsurance:
    case dbType::AccountMortgagee:
    case dbType::AccountUtility:
        return true;
    default:
        return false;
    }
}

QString descriptionSql(int code, bool shortForm)
{
    if (isAccountCode(code))
        return QStringLiteral("SELECT ShowAs AS Description FROM Account WHERE IdAccount = ?");
    switch (code) {
    case dbType::Lease:
        return QStringLiteral("SELECT %1 AS Description %2 AND (Lease.IdLease = ?)")
            .arg(leaseName, leaseJoin);
    case dbType::Mortgage:
        // A loan without a description is named as its lists name it, never as nothing.
        return QStringLiteral("SELECT CASE WHEN TRIM(IFNULL(Description, '')) <> '' THEN Description ELSE %1 END "
                              "AS Description FROM Mortgage WHERE IdMortgage = ?")
            .arg(db_MortgageNameSql());
    case dbType::Tenant:
        return QStringLiteral("SELECT %1 AS Description FROM Tenant WHERE IdTenant = ?").arg(tenantName);
    case dbType::Appliance:
        return QStringLiteral("SELECT Manufacturer || ' ' || ApplianceType AS Description FROM Appliance "
                              "WHERE IdAppliance = ?");
    case dbType::Room:
        return QStringLiteral("SELECT RoomType AS Description FROM Room WHERE IdRoom = ?");
    case dbType::Building:
        return shortForm ? QStringLiteral("SELECT Address AS Description FROM Building WHERE IdBuilding = ?")
                         : QStringLiteral("SELECT Address || ', ' || City || ' ' || State AS Description "
                                          "FROM Building WHERE IdBuilding = ?");
    case dbType::Unit:
        return QStringLiteral(
            "SELECT Building.Address || ' ' || Unit.Unit AS Description FROM Building, Unit "
            "WHERE (Unit.IdUnit = ?) AND (Unit.IdBuilding = Building.IdBuilding)");
    default:
        return QString();
    }
}

QString accountTypeFilter(int code)
{
    if (code == dbType::Account || ConfigurationRecord.ShowAllAccounts)
        return QString();
    return accountTypeForCode(code);
}

struct ListQuery {
    QString noneEntry;
    QString sql; // "Description" and "ID" columns, without the ORDER BY
    DbParams params;
};

bool listQuery(int code, int parentId, ListQuery& q)
{
    if (isAccountCode(code)) {
        q.noneEntry = QStringLiteral("[ No Account Selected ]");
        q.sql = QStringLiteral("SELECT ShowAs AS Description, IdAccount AS ID FROM Account");
        const QString type = accountTypeFilter(code);
        if (!type.isEmpty()) {
            q.sql += QStringLiteral(" WHERE (AccountType = ?)");
            q.params = {type};
        }
        return true;
    }
    switch (code) {
    case dbType::Lease:
        q.noneEntry = QStringLiteral("[ No Lease Selected ]");
        q.sql = QStringLiteral("SELECT %1 AS Description, IdLease AS ID %2").arg(leaseName, leaseJoin);
        return true;
    case dbType::Mortgage:
        q.noneEntry = QStringLiteral("[ No Mortgage Selected ]");
        q.sql = QStringLiteral("SELECT %1 AS Description, IdMortgage AS ID FROM Mortgage").arg(db_MortgageNameSql());
        return true;
    case dbType::Tenant:
        q.noneEntry = QStringLiteral("[ No Tenant Selected ]");
        q.sql = QStringLiteral("SELECT %1 AS Description, IdTenant AS ID FROM Tenant").arg(tenantName);
        return true;
    case dbType::WorkOrder:
        q.noneEntry = QStringLiteral("[ No Work Order Selected ]");
        q.sql = QStringLiteral("SELECT ShortDesc AS Description, IdWorkOrder AS ID FROM WorkOrder");
        return true;
    case dbType::Appliance:
        q.noneEntry = QStringLiteral("[ No Appliance Selected ]");
        q.sql = QStringLiteral(
            "SELECT ApplianceType AS Description, IdAppliance AS ID FROM Appliance WHERE IdUnit = ?");
        q.params = {parentId};
        return true;
    case dbType::Room:
        q.noneEntry = QStringLiteral("[ No Room Selected ]");
        q.sql = QStringLiteral("SELECT RoomType AS Description, IdRoom AS ID FROM Room WHERE IdUnit = ?");
        q.params = {parentId};
        return true;
    case dbType::User:
        q.noneEntry = QStringLiteral("[ No User Selected ]");
        q.sql = QStringLiteral("SELECT UserName AS Description, IdUser AS ID FROM Users");
        return true;
    case dbType::TransCategory:
        q.sql = QStringLiteral("SELECT Category AS Description, IEN AS ID FROM TransCategory");
        return true;
    case dbType::Building:
    case dbType::BuildingMulti:
    case dbType::BuildingSingle:
        q.noneEntry = QStringLiteral("[ No Building Selected ]");
        q.sql = QStringLiteral("SELECT Address AS Description, IdBuilding AS ID FROM Building");
        if (code == dbType::BuildingMulti)
            q.sql += QStringLiteral(" WHERE (Multi <> 0)");
        else if (code == dbType::BuildingSingle)
            q.sql += QStringLiteral(" WHERE (Multi = 0)");
        return true;
    case dbType::Unit:
        q.noneEntry = QStringLiteral("[ No Unit Selected ]");
        if (parentId != 0) {
            q.sql = QStringLiteral("SELECT Unit.Unit AS Description, Unit.IdUnit AS ID FROM Unit "
                                   "WHERE (Unit.IdBuilding = ?)");
            q.params = {parentId};
        } else {
            q.sql = QStringLiteral(
                "SELECT Building.Address || ' ' || Unit.Unit AS Description, Unit.IdUnit AS ID "
                "FROM Unit, Building WHERE (Unit.IdBuilding = Building.IdBuilding)");
        }
        return true;
    default:
        return false;
    }
}
} // namespace

QString db_MortgageNameSql(const QString& table)
{
    return QStringLiteral("(CASE WHEN TRIM(IFNULL(%1.AccountNumber, '')) <> '' THEN %1.AccountNumber "
                          "WHEN TRIM(IFNULL(%1.Description, '')) <> '' THEN %1.Description "
                          "ELSE 'Mortgage ' || %1.IdMortgage END)")
        .arg(table);
}

QString db_GetDescription(int dbType, int id, int maxLength, bool shortForm)
{
    QString text;
    const QString sql = descriptionSql(dbType, shortForm);
    if (!sql.isEmpty()) {
        RecordsetPtr rs = db_OpenRecordset(sql, {id});
        if (rs && rs->RecordCount() > 0)
            text = rs->field(QStringLiteral("Description")).toString();
    }
    if (maxLength > 0)
        text.truncate(maxLength);
    return text;
}

RecordList db_RecordListByType(int dbType, int parentId)
{
    RecordList list;
    ListQuery q;
    if (!listQuery(dbType, parentId, q))
        return list;
    list.hasQuery = true;
    list.noneEntry = q.noneEntry;
    // Sorted outside, so "Description" is the list's column even where the table has one too.
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT Description, ID FROM (%1) ORDER BY Description COLLATE NOCASE").arg(q.sql),
        q.params);
    if (!rs)
        return list;
    for (; !rs->IsEOF(); rs->MoveNext())
        list.entries.push_back({rs->field(0).toString(), rs->field(1).toInt()});
    return list;
}
