#include "AccountRules.h"

#include "Database.h"
#include "Recordset.h"

QString AccountShowAs(const DbValue& Company, const DbValue& ShowAsIndividual, const DbValue& LastName,
                      const DbValue& FirstName, const DbValue& Initial)
{
    const bool individual = !ShowAsIndividual.isNull() && ShowAsIndividual.toBool();
    if (!Company.toString().trimmed().isEmpty() && !individual)
        return Company.toString();
    QString showAs = LastName.toString();
    if (!FirstName.isNull() && !FirstName.toString().isEmpty())
        showAs += QStringLiteral(", ") + FirstName.toString() + QLatin1Char(' ') + Initial.toString();
    return showAs;
}

QString AccountTypeList()
{
    QString list;
    if (auto rs = db_OpenRecordset(QStringLiteral("SELECT DISTINCT AccountType FROM Account"))) {
        for (; !rs->IsEOF(); rs->MoveNext())
            list += rs->field(0).toString() + QLatin1Char(',');
    }
    for (const char* type : {"Retail", "Credit", "Bank", "Utility", "Other", "Vendor", "Insurance", "Mortgagee",
                             "Building Manager", "Building Owner"}) {
        const QString fixed = QString::fromLatin1(type);
        if (!list.contains(fixed, Qt::CaseSensitive))
            list += fixed + QLatin1Char(',');
    }
    return list;
}
