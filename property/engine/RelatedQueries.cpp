#include "RelatedQueries.h"

#include "RecordTypes.h"

namespace {
const QList<RelatedTab>& buildingTabs()
{
    static const QList<RelatedTab> tabs{{QStringLiteral("Managers"), dbType::Manager},
                                        {QStringLiteral("Owners"), dbType::Owner},
                                        {QStringLiteral("Mortgages"), dbType::Mortgage},
                                        {QStringLiteral("Svc Contracts"), dbType::ServiceContract}};
    return tabs;
}

const QList<RelatedTab>& unitTabs()
{
    static const QList<RelatedTab> tabs{{QStringLiteral("Leases"), dbType::Lease},
                                        {QStringLiteral("Appliances"), dbType::Appliance},
                                        {QStringLiteral("Rooms"), dbType::Room},
                                        {QStringLiteral("Content"), dbType::Content}};
    return tabs;
}
} // namespace

QList<RelatedTab> RelatedTabsOf(int hostType)
{
    if (hostType == dbType::Building)
        return buildingTabs();
    if (hostType == dbType::Unit)
        return unitTabs();
    return {};
}

int RelatedKindOfCaption(const QString& caption)
{
    for (const auto* tabs : {&buildingTabs(), &unitTabs()}) {
        for (const RelatedTab& tab : *tabs) {
            if (tab.caption == caption)
                return tab.childKind;
        }
    }
    return 0;
}

RelatedStatement RelatedTabStatement(int childKind)
{
    switch (childKind) {
    case dbType::Manager:
        return {QStringLiteral(
                    "SELECT ManagerLink.IdManagerLink, Account.ShowAs AS [Contact], Account.Phone AS [Phone], "
                    "ManagerLink.DateStart AS [Start Date], ManagerLink.TermType AS [Term Type], "
                    "ManagerLink.Term AS [Term], ManagerLink.FeeType AS [Fee Type], ManagerLink.OnSite AS [On Site] "
                    "FROM Account, ManagerLink WHERE (ManagerLink.IdBuilding = ?) "
                    "AND (ManagerLink.IdAccount = Account.IdAccount)"),
                QStringLiteral("frmBuilding.ManagerLink"),
                {}};
    case dbType::Owner:
        return {QStringLiteral("SELECT OwnerLink.IdOwnerLink, Account.ShowAs AS [Contact], "
                               "Account.AccountNumber AS [Account Number], OwnerLink.Percent AS [Percent Owned], "
                               "OwnerLink.IsPrimary AS [Is Primary] FROM Account, OwnerLink "
                               "WHERE (OwnerLink.IdBuilding = ?) AND (OwnerLink.IdAccount = Account.IdAccount)"),
                QStringLiteral("frmBuilding.OwnerLink"),
                {}};
    case dbType::Mortgage:
        return {QStringLiteral(
                    "SELECT Mortgage.IdMortgage, Mortgage.Status AS [Status], AcctMee.ShowAs AS [Lender], "
                    "Mortgage.AccountNumber AS [Account Number], AcctMor.ShowAs AS [Borrower], "
                    "Mortgage.PmtStatus AS [Payment Status], Mortgage.CurrentPV AS [Balance], "
                    "Mortgage.CurrentI * 100 AS [I Rate], Mortgage.CurrentPmt AS [Payment] "
                    "FROM (Mortgage LEFT JOIN Account AS AcctMee ON Mortgage.IdMortgagee = AcctMee.IdAccount) "
                    "LEFT JOIN Account AS AcctMor ON Mortgage.IdMortgagor = AcctMor.IdAccount "
                    "WHERE Mortgage.IdBuilding = ?"),
                QStringLiteral("frmBuilding.Mortgage"),
                {}};
    case dbType::ServiceContract:
        return {QStringLiteral("SELECT SvcContract.IdSvcContract, Account.ShowAs AS [Vendor], "
                               "SvcContract.SvcTerm AS [Term], SvcContract.SvcTermType AS [Term Type], "
                               "SvcContract.SvcType AS [Service Type] FROM SvcContract, Account "
                               "WHERE ((SvcContract.IdBuilding = ?) AND (SvcContract.IdVendor = Account.IdAccount))"),
                QStringLiteral("frmBuilding.SvcContract"),
                {}};
    case dbType::Lease:
        // A missing first name or initial must not blank the whole tenant name.
        return {QStringLiteral(
                    "SELECT Lease.IdLease, Lease.Status AS [Status], ifnull(Tenant.LastName, '') || ', ' || "
                    "ifnull(Tenant.FirstName, '') || ' ' || ifnull(Tenant.Initial, '') AS [Tenant], "
                    "DateValue(Lease.DateActive) AS [Date Active], Lease.Rent AS [Rent], "
                    "Lease.RentStatus AS [Rent Status], Lease.\"Option\" AS [Option] FROM Lease, Tenant "
                    "WHERE (Lease.IdUnit = ?) AND (Lease.IdTenant = Tenant.IdTenant)"),
                QStringLiteral("frmUnit.Lease"),
                {}};
    case dbType::Appliance:
        return {QStringLiteral("SELECT IdAppliance, ApplianceType AS [Appliance Type], Manufacturer, Model, "
                               "PurchaseDate AS [Purchase Date], Color FROM Appliance WHERE IdUnit = ?"),
                QStringLiteral("frmBuilding.Appliance"),
                {}};
    case dbType::Room:
        return {QStringLiteral("SELECT IdRoom, RoomType AS [Room], Flooring, Dimensions, Phone, Cable "
                               "FROM Room WHERE IdUnit = ?"),
                QStringLiteral("frmBuilding.Room"),
                {}};
    case dbType::Content:
        return {QStringLiteral("SELECT IdContent, Description, Manufacturer, Model, SN, Value "
                               "FROM Content WHERE IdUnit = ?"),
                QStringLiteral("frmBuilding.Content"),
                {}};
    default:
        return {};
    }
}

RelatedStatement ChildListStatement(int childKind)
{
    switch (childKind) {
    case dbType::Incident:
        return {QStringLiteral("SELECT IdIncident, EntryDate AS [Entry Date], Severity, Description FROM Incident "
                               "WHERE IdTenant = ? ORDER BY DateValue(EntryDate) DESC"),
                QString(),
                {0.25, 0.10, 0.65}};
    case dbType::WorkOrderHistory:
        return {QStringLiteral("SELECT IdWOItem, EntryDate AS [Entry Date], Description FROM WOItem "
                               "WHERE IdWorkOrder = ? ORDER BY DateValue(EntryDate) DESC"),
                QString(),
                {0.25, 0.75}};
    case dbType::ServiceContract:
        return {QStringLiteral("SELECT SvcContract.IdSvcContract, Account.ShowAs AS [Vendor], "
                               "SvcContract.DateStart AS [Start Date], SvcContract.SvcTerm AS [Term], "
                               "SvcContract.SvcTermType AS [Term Type], SvcContract.SvcType AS [Service Type] "
                               "FROM SvcContract, Account WHERE (SvcContract.IdAppliance = ?) "
                               "AND (SvcContract.IdVendor = Account.IdAccount)"),
                QString(),
                {0.25, 0.20, 0.10, 0.20, 0.25}};
    default:
        return {};
    }
}
