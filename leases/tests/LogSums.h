#pragma once
// The balance fields of a lease summed afresh from its rent log and its deposit transactions, one
// plain query per field, apart from the engine's own single statement; and the fields as stored.
// A test compares the two after every write that should have stored them.
#include "Currency.h"
#include "Database.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <string>

inline QMap<QString, Currency> LogSums(int idLease)
{
    const auto sum = [idLease](const char* table, const char* where) {
        return db_GetResult(QStringLiteral("SELECT Sum(Amount) FROM %1 WHERE IdLease = ? AND %2")
                                .arg(QLatin1String(table), QLatin1String(where)),
                            {idLease})
            .toCurrency();
    };
    QMap<QString, Currency> s;
    s["RentDue"] = sum("RentLog", "Class = 1 AND IdTransaction = 0");
    s["SubsDue"] = sum("RentLog", "Class = 2 AND IdTransaction = 0");
    s["OptionBalance"] = sum("RentLog", "Class = 4");
    s["DepositTotal"] = sum("RentLog", "Class = 3 AND Flags = 0");
    s["DepositPaid"] = -sum("RentLog", "Class = 3 AND Flags = 2");
    s["DepositDue"] = s["DepositTotal"] - s["DepositPaid"];
    s["DepositRefunded"] = sum("Transactions", "Class = 3 AND Flags = 3");
    s["DepositCharged"] = sum("Transactions", "Class = 3 AND Flags = 4");
    s["DepositBalance"] = s["DepositPaid"] - (s["DepositRefunded"] + s["DepositCharged"]);
    return s;
}

inline QMap<QString, Currency> StoredBalances(int idLease)
{
    QMap<QString, Currency> s;
    for (const QString& field : LogSums(idLease).keys())
        s[field] = db_GetResult(QStringLiteral("SELECT %1 FROM Lease WHERE IdLease = ?").arg(field), {idLease})
                       .toCurrency();
    return s;
}

// The fields as one line of text, readable where a comparison fails.
inline std::string BalancesText(const QMap<QString, Currency>& balances)
{
    QStringList parts;
    for (auto it = balances.begin(); it != balances.end(); ++it)
        parts << it.key() + "=" + it.value().toString();
    return parts.join("; ").toStdString();
}
