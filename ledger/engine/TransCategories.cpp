#include "TransCategories.h"

#include "Broadcast.h"
#include "Database.h"
#include "RecordTypes.h"

QList<TransCategoryRow> LoadTransCategories()
{
    QList<TransCategoryRow> rows;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT Category, IEN FROM TransCategory"));
    if (!rs)
        return rows;
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.append({rs->field(0).toString(), rs->field(1).toInt()});
    return rows;
}

bool AddTransCategory(const QString& Category, int IEN, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QString name = Category.trimmed();
    if (name.isEmpty())
        return refuse(QStringLiteral("You must enter description of item to add"));
    // The column compares without regard to case, as the names do for their users.
    if (db_CountWhere(QStringLiteral("TransCategory"), QStringLiteral("Category = ?"), {name}) > 0)
        return refuse(QStringLiteral("The category '%1' already exists.").arg(name));
    if (!db_Execute(QStringLiteral("INSERT INTO TransCategory (Category, IEN) VALUES (?, ?)"), {name, IEN}))
        return refuse(QStringLiteral("The category could not be added.\n\n") + db_LastError());
    BroadcastNotifyUpdate(dbType::TransCategory, 1, 0);
    return true;
}

bool RemoveTransCategory(const QString& Category)
{
    return db_Execute(QStringLiteral("DELETE FROM TransCategory WHERE Category = ?"), {Category});
}
