// Deleting a record: the question, the record-level dependants, then the removal cascade, all in
// one transaction after every question has been answered.
#include "DeleteSteps.h"

#include "Broadcast.h"
#include "Database.h"
#include "Descriptions.h"
#include "Format.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RecordTypes.h"

#include <QStringList>

using namespace deletion;

namespace {

QString plainQuestion(int type)
{
    switch (type) {
    case dbType::Lease:
        return QStringLiteral("Delete selected Lease?");
    case dbType::Mortgage:
        return QStringLiteral("Delete selected Mortgage?");
    case dbType::WorkOrder:
        return QStringLiteral("Delete selected work order?");
    case dbType::Incident:
        return QStringLiteral("Delete selected Incident?");
    case dbType::Appliance:
        return QStringLiteral("Delete selected Appliance?");
    case dbType::Room:
        return QStringLiteral("Delete selected room?");
    case dbType::Transaction:
        return QStringLiteral("Delete selected transaction?");
    case dbType::Mileage:
        return QStringLiteral("Delete selected Mileage entry?");
    case dbType::Owner:
        return QStringLiteral("Delete selected Owner?");
    case dbType::Manager:
        return QStringLiteral("Delete selected Manager?");
    case dbType::AutoEvent:
        return QStringLiteral("Delete selected Auto Event?");
    case dbType::Content:
        return QStringLiteral("Delete selected Content?");
    case dbType::ServiceContract:
        return QStringLiteral("Delete selected service contract?");
    case dbType::MortgageLog:
        return QStringLiteral("Delete selected Mortgage charge?");
    case dbType::WorkOrderHistory:
        return QStringLiteral("Delete selected Work Order History?");
    case dbType::FileObject:
        return QStringLiteral("Delete selected file link?");
    case dbType::Document:
        return QStringLiteral("Delete selected Document?");
    case dbType::RentLog:
        return QStringLiteral("Delete selected item?");
    case dbType::Analysis:
        return QStringLiteral("Delete selected Analysis?");
    case dbType::DiscNote:
        return QStringLiteral("Delete selected Note Analysis?");
    default:
        return QString();
    }
}

struct CountLine {
    const char* table;
    const char* field;
    const char* text;
};

// "2 Owner Link(s) to Properties" for every kind of linked row that has any.
QStringList countLines(std::initializer_list<CountLine> lines, int id)
{
    QStringList out;
    for (const CountLine& line : lines) {
        const int count = db_GetResult(QStringLiteral("SELECT Count(*) AS Result FROM %1 WHERE %2 = ?")
                                           .arg(QLatin1String(line.table), QLatin1String(line.field)),
                                       {id})
                              .toInt();
        if (count > 0)
            out << QString::number(count) + QLatin1String(line.text);
    }
    return out;
}

// The question naming what is linked; `what` and `reference` fill "This <what> is linked" and
// "references to this <reference>." (the tenant's question says "account" there too).
QString linkedQuestion(const QString& what, const QString& reference, const QStringList& lines)
{
    if (lines.isEmpty()) {
        return QStringLiteral("Removing this %1 will cause any references to it to be lost.\n\n"
                              "Do you wish to continue?")
            .arg(what);
    }
    return QStringLiteral("This %1 is linked to the following critical items:\n\n%2\n\n"
                          "These items will be removed. Also, any other references to this %3.\n"
                          "will be lost.\n\nDo you wish to continue?")
        .arg(what, lines.join(QLatin1Char('\n')), reference);
}

// The question of a record type with its title; an empty text when the type has none.
QString question(int type, int id, QString& title)
{
    title = QStringLiteral("Confirm Delete");
    switch (type) {
    case dbType::Account:
        return linkedQuestion(QStringLiteral("account"), QStringLiteral("account"),
                              countLines({{"ManagerLink", "IdAccount", " Management Link(s) to Properties"},
                                          {"OwnerLink", "IdAccount", " Owner Link(s) to Properties"}},
                                         id));
    case dbType::Tenant:
        title = QStringLiteral("Confirm Removal");
        return linkedQuestion(QStringLiteral("tenant"), QStringLiteral("account"),
                              countLines({{"Lease", "IdTenant", " Lease(s)"}}, id));
    case dbType::Unit:
        return linkedQuestion(QStringLiteral("unit"), QStringLiteral("unit"),
                              countLines({{"Room", "IdUnit", " Room(s)"},
                                          {"Appliance", "IdUnit", " Appliance(s)"},
                                          {"Content", "IdUnit", " Content(s)"},
                                          {"Lease", "IdUnit", " Lease(s)"}},
                                         id));
    case dbType::Building:
        return QStringLiteral(
            "Removing a building will also remove all units associated to the building, and all\n"
            "leases for these units and related records.\n\nDo you wish to continue?");
    default:
        return plainQuestion(type);
    }
}

// Which record a question is about, so the user sees what would go; empty when it cannot be named.
QString recordName(int type, int id)
{
    const QString described = db_GetDescription(type, id).trimmed();
    if (!described.isEmpty())
        return described;
    if (type == dbType::WorkOrder)
        return db_GetResult(QStringLiteral("SELECT ShortDesc AS Result FROM WorkOrder WHERE IdWorkOrder = ?"), {id})
            .toString()
            .trimmed();
    if (type == dbType::Transaction) {
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT DateEffective, Amount, DebitDesc, CreditDesc, "
                                                          "Description FROM Transactions WHERE IdTransaction = ?"),
                                           {id}, true);
        if (!rs || rs->IsEOF())
            return QString();
        QStringList parts{rs->field("DateEffective").toString(), Format(rs->field("Amount").toCurrency(), MoneyFormat)};
        const QString from = rs->field("DebitDesc").toString().trimmed();
        const QString to = rs->field("CreditDesc").toString().trimmed();
        if (!from.isEmpty() && !to.isEmpty())
            parts << from + QStringLiteral(" to ") + to;
        else if (!to.isEmpty())
            parts << QStringLiteral("to ") + to;
        else if (!from.isEmpty())
            parts << QStringLiteral("from ") + from;
        parts << rs->field("Description").toString().trimmed();
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    }
    return QString();
}

// Removes each dependant through the cascade without notices, then sends one notice for the
// group when there was any and the caller is not quiet.
void removeGroup(int type, const std::vector<int>& members, bool quiet)
{
    for (int member : members)
        cascade(type, member, true, LogLinesAnswer::Keep);
    if (!members.empty() && !quiet)
        BroadcastNotifyUpdate(type, 2, 0);
}

std::vector<int> leasesOf(const char* field, int id)
{
    return ids(QStringLiteral("SELECT IdLease FROM Lease WHERE %1 = ?").arg(QLatin1String(field)), {id});
}

void removeDependants(int type, int id, bool quiet)
{
    switch (type) {
    case dbType::Account:
        removeGroup(dbType::Owner,
                    ids(QStringLiteral("SELECT IdOwnerLink FROM OwnerLink WHERE IdAccount = ?"), {id}),
                    quiet);
        removeGroup(dbType::Manager,
                    ids(QStringLiteral("SELECT IdManagerLink FROM ManagerLink WHERE IdAccount = ?"), {id}),
                    quiet);
        break;
    case dbType::Tenant:
        removeGroup(dbType::Lease, leasesOf("IdTenant", id), quiet);
        break;
    case dbType::Building: {
        // The question promises that the leases of the units go too, so they do, before their units.
        const std::vector<int> units =
            ids(QStringLiteral("SELECT IdUnit FROM Unit WHERE IdBuilding = ?"), {id});
        std::vector<int> leases;
        for (int unit : units) {
            const std::vector<int> ofUnit = leasesOf("IdUnit", unit);
            leases.insert(leases.end(), ofUnit.begin(), ofUnit.end());
        }
        removeGroup(dbType::Lease, leases, quiet);
        removeGroup(dbType::Unit, units, quiet);
        break;
    }
    case dbType::Unit: {
        removeGroup(dbType::Lease, leasesOf("IdUnit", id), quiet);
        const int building = number(QStringLiteral("SELECT IdBuilding FROM Unit WHERE IdUnit = ?"), {id});
        if (building != 0 &&
            number(QStringLiteral("SELECT Count(*) FROM Unit WHERE (IdBuilding = ?) AND (IdUnit <> ?)"),
                   {building, id}) == 0)
            cascade(dbType::Building, building, quiet, LogLinesAnswer::Keep);
        break;
    }
    default:
        break;
    }
}
} // namespace

bool db_DeleteRecord(int dbType, int Id, bool& Confirm, bool Quiet, LogLinesAnswer logLines)
{
    if (!ConfirmDelete)
        Confirm = false;
    if (Confirm) {
        QString title;
        QString text = question(dbType, Id, title);
        if (text.isEmpty())
            return false;
        if (const QString name = recordName(dbType, Id); !name.isEmpty())
            text = name + QStringLiteral("\n\n") + text;
        const PromptAnswer answer =
            Prompt({PromptKind::Question, PromptButtons::YesNo, title, text, PromptAnswer::Yes});
        if (answer != PromptAnswer::Yes)
            return false;
    }
    if (logLines == LogLinesAnswer::Ask)
        logLines = dbType == dbType::Transaction ? AskLogLinesQuestion(Id) : LogLinesAnswer::Keep;
    return inOneTransaction([&] {
        removeDependants(dbType, Id, Quiet);
        cascade(dbType, Id, Quiet, logLines);
    });
}

bool db_DeleteRecord(int dbType, int Id, bool&& Confirm, bool Quiet, LogLinesAnswer logLines)
{
    bool confirm = Confirm;
    return db_DeleteRecord(dbType, Id, confirm, Quiet, logLines);
}
