#include "RecordTypes.h"

QStringList recordTypeNameTable()
{
    return {"None", "Account", "Lease", "Mortgage", "Alert", "Tenant", "Work Order", "Incident",
            "Appliance", "Room", "Transaction", "User", "Mileage", "Activities", "Invoices", "Owner",
            "Deposit", "Transaction Category", "Manager", "Auto Event", "Content", "",
            "Service Contract", "Mortgage Log", "Configuration", "Work Order History", "File Object",
            "Document", "Building", "Unit", "Rent Log"};
}

QString recordTypeName(int code)
{
    static const QStringList names = recordTypeNameTable();
    return (code >= 0 && code < names.size()) ? names.at(code) : QString();
}

QString recordTypeTable(int code)
{
    switch (code) {
    case dbType::Account: return "Account";
    case dbType::Lease: return "Lease";
    case dbType::Mortgage: return "Mortgage";
    case dbType::Alert: return "Alerts";
    case dbType::Tenant: return "Tenant";
    case dbType::WorkOrder: return "WorkOrder";
    case dbType::Incident: return "Incident";
    case dbType::Appliance: return "Appliance";
    case dbType::Room: return "Room";
    case dbType::Transaction: return "Transactions";
    case dbType::User: return "Users";
    case dbType::Mileage: return "Mileage";
    case dbType::Owner: return "OwnerLink";
    case dbType::Deposit: return "Deposit";
    case dbType::TransCategory: return "TransCategory";
    case dbType::Manager: return "ManagerLink";
    case dbType::AutoEvent: return "AutoEvent";
    case dbType::Content: return "Content";
    case dbType::ServiceContract: return "SvcContract";
    case dbType::MortgageLog: return "MortgageLog";
    case dbType::Configuration: return "Configuration";
    case dbType::WorkOrderHistory: return "WOItem";
    case dbType::FileObject: return "FileObject";
    case dbType::Document: return "Doc";
    case dbType::Building: return "Building";
    case dbType::Unit: return "Unit";
    case dbType::RentLog: return "RentLog";
    default: return QString();
    }
}

QString accountTypeForCode(int code)
{
    switch (code) {
    case dbType::Owner:
    case dbType::AccountOwner: return "Building Owner";
    case dbType::Manager:
    case dbType::AccountManager: return "Building Manager";
    case dbType::AccountVendor: return "Vendor";
    case dbType::AccountBank: return "Bank";
    case dbType::AccountInsurance: return "Insurance";
    case dbType::AccountMortgagee: return "Mortgagee";
    case dbType::AccountUtility: return "Utility";
    default: return QString();
    }
}

QStringList categoryClassNames() { return {"Income", "Expenses", "Unclassified"}; }

TermInterval termInterval(const QString& termType)
{
    if (termType == "Weekly" || termType == TermType::Weeks || termType == TermType::WTW)
        return TermInterval::Weeks;
    if (termType == "Yearly" || termType == TermType::Years)
        return TermInterval::Years;
    return TermInterval::Months;
}

QStringList incidentSeverities()
{
    return {"0 - Informational", "1 - Caution", "2 - Warning", "3 - Critical"};
}

QStringList standardAccountTypes()
{
    return {"Building Owner", "Building Manager", "Vendor", "Bank", "Insurance",
            "Mortgagee", "Utility", "Retail", "Credit", "Other"};
}

QStringList hoaFrequencies() { return {"Monthly", "Quarterly", "Annual"}; }

QStringList autoEventIntervalNames() { return {"Day", "Week", "Month", "Day of Month", "Year"}; }
