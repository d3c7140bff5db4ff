#include "Categories.h"

#include "Database.h"
#include "RecordTypes.h"

const std::vector<std::pair<QString, int>>& DefaultCategories()
{
    static const std::vector<std::pair<QString, int>> list = {
        {QStringLiteral("Rent Payment"), IEN::Income},
        {QStringLiteral("Deposit Charge"), IEN::Income},
        {QStringLiteral("Other Income"), IEN::Income},
        {QStringLiteral("Vending"), IEN::Income},
        {QStringLiteral("Laundry"), IEN::Income},
        {QStringLiteral("Insurance"), IEN::Expenses},
        {QStringLiteral("Advertising"), IEN::Expenses},
        {QStringLiteral("Property Taxes"), IEN::Expenses},
        {QStringLiteral("Mortgage Payment"), IEN::Expenses},
        {QStringLiteral("Auto and Travel"), IEN::Expenses},
        {QStringLiteral("Repairs"), IEN::Expenses},
        {QStringLiteral("Cleaning and Maint"), IEN::Expenses},
        {QStringLiteral("Commissions"), IEN::Expenses},
        {QStringLiteral("Legal Fees"), IEN::Expenses},
        {QStringLiteral("Management Fees"), IEN::Expenses},
        {QStringLiteral("Mortgage Interest"), IEN::Expenses},
        {QStringLiteral("Other Interest"), IEN::Expenses},
        {QStringLiteral("Supplies"), IEN::Expenses},
        {QStringLiteral("Taxes"), IEN::Expenses},
        {QStringLiteral("Other Expenses"), IEN::Expenses},
        {QStringLiteral("HOA Dues"), IEN::Expenses},
        {QStringLiteral("Utilities"), IEN::Expenses},
        {QStringLiteral("Mortgage Payoff"), IEN::Expenses},
        {QStringLiteral("Deposit"), IEN::Unclassified},
        {QStringLiteral("Deposit Refund"), IEN::Unclassified},
        {QStringLiteral("Mortgage Escrow"), IEN::Unclassified},
    };
    return list;
}

bool AddCategory(const QString& Category, int IEN)
{
    // The explicit collation keeps "rent payment" from being added beside "Rent Payment" even in
    // a table whose column was declared without one.
    if (db_CountWhere(QStringLiteral("TransCategory"), QStringLiteral("Category = ? COLLATE NOCASE"),
                      {Category}) > 0)
        return true;
    return db_Execute(QStringLiteral("INSERT INTO TransCategory (Category,IEN) VALUES (?,?)"),
                      {Category, IEN});
}

void AddDefaultCategories()
{
    Transaction tx;
    for (const auto& [category, ien] : DefaultCategories())
        AddCategory(category, ien);
    tx.commit();
}
