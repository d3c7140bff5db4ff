#include "SuiteRecords.h"

#include "Currency.h"
#include "TestRows.h"

#include <QHash>

SuiteRecords::SuiteRecords()
{
    owner = insertRow("Account", "IdAccount", {{"ShowAs", "Ann Owner"}, {"AccountType", "Building Owner"}});
    lender = insertRow("Account", "IdAccount", {{"ShowAs", "First Bank"}, {"AccountType", "Mortgagee"}});
    building = insertRow("Building", "IdBuilding",
                         {{"Address", "1200 West Harbor Boulevard"}, {"City", "Troy"}, {"State", "NY"},
                          {"Notes", "Roof redone 2019.\nBoiler serviced every fall."}});
    unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}, {"Status", "Leased"}, {"Rent", 900.0}});
    insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "2B"}, {"Rent", 750.0}});
    tenant = insertRow("Tenant", "IdTenant", {{"LastName", "O'Brien"}, {"FirstName", "Patricia"}, {"Status", "Current"},
                                           {"Notes", "Has a cat."}});
    lease = insertRow("Lease", "IdLease",
                      {{"IdUnit", unit}, {"IdTenant", tenant}, {"Status", "Contracted"}, {"RentStatus", "OK"},
                       {"TermType", "Month(s)"}, {"Term", 12}, {"Rent", 900.0}, {"DateActive", "01/01/2024"},
                       {"DateNextDue", "07/01/2024"}, {"Notes", "Pays by check.\nPrefers email."}});
    for (int month = 1; month <= 6; ++month)
        insertRow("RentLog", "IdRentLog",
                  {{"IdLease", lease}, {"DatePosted", QStringLiteral("%1/01/2024").arg(month, 2, 10, QChar('0'))},
                   {"Class", 1}, {"Category", "Rent"}, {"Amount", 900.0}, {"Description", "Monthly rent"}});
    mortgage = insertRow("Mortgage", "IdMortgage",
                         {{"IdBuilding", building}, {"IdMortgagee", lender}, {"IdMortgagor", owner},
                          {"Status", "Current"}, {"PmtStatus", "OK"}, {"OrigPV", 120000.0}, {"OrigPer", 360.0},
                          {"OrigRate", 0.065}, {"CurrentPV", 118000.0}, {"FirstDue", "02/01/2023"},
                          {"NextDue", "07/01/2024"}, {"AccountNumber", "L-20931"}});
    for (int month = 1; month <= 6; ++month)
        insertRow("MortgageLog", "IdMortgageLog",
                  {{"IdMortgage", mortgage}, {"DatePosted", QStringLiteral("%1/01/2024").arg(month, 2, 10, QChar('0'))},
                   {"Period", month}, {"Category", "Payment"}, {"Principal", 108.48}, {"Interest", 650.0},
                   {"Total", 758.48}, {"Description", "Scheduled payment"}});
    for (int i = 0; i < 300; ++i)
        transaction = insertRow("Transactions", "IdTransaction",
                                {{"DateEffective", QStringLiteral("%1/%2/2023").arg(i % 12 + 1, 2, 10, QChar('0'))
                                                       .arg(i % 28 + 1, 2, 10, QChar('0'))},
                                 {"Amount", 12.5 + i}, {"DebitDesc", "Ann Owner"},
                                 {"CreditDesc", QStringLiteral("Harbor Supply Company %1").arg(i)},
                                 {"TaxCategory", "Repairs"}, {"IdBuilding", building}, {"IdUnit", unit},
                                 {"DebitId", owner}, {"DebitType", 1}, {"IdLease", i % 3 == 0 ? lease : 0},
                                 {"IdMortgage", i % 7 == 0 ? mortgage : 0}});
    workOrder = insertRow("WorkOrder", "IdWorkOrder", {{"IdUnit", unit}, {"ShortDesc", "Leaky tap"}, {"Status", "Open"}});
}

QVariantList SuiteRecords::argumentsOf(const QString& name) const
{
    const QHash<QString, QVariantList> args = {
        {"frmBuilding", {building}},
        {"frmTenant", {tenant}},
        {"frmLease", {lease}},
        {"frmMortgage", {mortgage}},
        {"frmMortgagePayment", {0, mortgage}},
        {"frmRentPayment", {0, lease}},
        {"frmAccount", {owner}},
        {"frmTransaction", {transaction}},
        {"frmSvcContract", {0, building}},
        {"frmOwnerLink", {0, building}},
        {"frmManagerLink", {0, building}},
        {"frmRoom", {0, unit}},
        {"frmAppliance", {0, unit}},
        {"frmContent", {0, unit}},
        {"frmIncident", {0, unit}},
        {"frmWorkOrder", {workOrder}},
        {"frmWoItem", {0, workOrder}},
        {"frmDepreciation",
         {QStringLiteral("d%1").arg(building), "01/01/2020", QVariant::fromValue(Currency::fromUnits(200000)),
          "Straight Line", "1200 West Harbor Boulevard", 27.5}},
    };
    return args.value(name);
}
