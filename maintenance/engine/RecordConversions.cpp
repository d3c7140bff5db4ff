#include "RecordConversions.h"

#include "Connection.h"
#include "DiagnosticChecks.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "RuntimeError.h"
#include "Transaction.h"
#include "cShared_Amort.h"

#include <QDate>
#include <QStringList>

namespace {
const QStringList TenantFields = {
    "IdTenant", "PermRelationship", "PermContact",      "PermAddress", "PermCity",   "PermState",
    "PermZip",  "PermPhone",        "PrevContact",      "PrevAddress", "PrevCity",   "PrevState",
    "PrevZip",  "PrevPhone",        "PrevVDiscrepency", "EmpName",     "EmpAddress", "EmpCity",
    "EmpState", "EmpZip",           "EmpPhone",         "EmpPosition"};
const QStringList MortgageFields = {"IdMortgage", "Amortization", "AccountNumber", "PV",           "T", "i",
                                    "Payment",    "InterestOnly", "Balloon",       "PrePayPenalty"};

bool problem(const QString& text)
{
    WriteLog("{*} " + text);
    return false;
}

// Every old field is read by name: a database that lacks one cannot be converted.
bool hasFields(const Recordset& rs, const QString& table, const QStringList& fields)
{
    for (const QString& f : fields) {
        if (!rs.hasField(f))
            return problem("Field {" + f + "} is missing in the old table {" + table + "}");
    }
    return true;
}

// A table already in the newer form holds none of the old fields (a database whose Version file
// was lost runs every conversion): there is nothing to convert. Ids and the fields both forms
// share are not counted.
bool alreadyConverted(const Recordset& rs, const QString& table, const QStringList& oldOnly)
{
    for (const QString& f : oldOnly) {
        if (rs.hasField(f))
            return false;
    }
    WriteLog("{ } Table {" + table + "} holds none of the old fields: nothing to convert");
    return true;
}

// The rows of an old table; null when it is missing or empty (nothing to convert), and ok False
// when it exists but cannot be read.
RecordsetPtr openOld(Connection& db, const QString& table, bool& ok)
{
    RecordsetPtr rs;
    ok = true;
    const int rows = OpenRecordsetOn(db, rs, "SELECT * FROM " + db_QuoteName(table), true);
    if (rows > 0)
        return rs;
    if (rows < 0 && db.tableExists(table))
        ok = problem("The old table {" + table + "} cannot be read {" + db.lastError() + "}");
    return nullptr;
}

struct ContactSource {
    QString description; // a field of the tenant, or fixed text when quoted with "="
    QString company, lastName, address, city, state, zip, phone, notes;
};

// Row 1 the permanent address, row 2 the previous address, row 3 the employer.
const ContactSource ContactRows[3] = {
    {"PermRelationship", "", "PermContact", "PermAddress", "PermCity", "PermState", "PermZip", "PermPhone",
     ""},
    {"=Previous Address", "", "PrevContact", "PrevAddress", "PrevCity", "PrevState", "PrevZip", "PrevPhone",
     "PrevVDiscrepency"},
    {"=Employer", "EmpName", "", "EmpAddress", "EmpCity", "EmpState", "EmpZip", "EmpPhone", "EmpPosition"},
};

QString valueOf(const Recordset& tenant, const QString& source)
{
    if (source.isEmpty())
        return QString();
    if (source.startsWith(QLatin1Char('=')))
        return source.mid(1);
    return tenant.field(source).toString();
}

bool addContact(Connection& db, Recordset& contacts, const Recordset& tenant, const ContactSource& src)
{
    const int id = GetNextId(db);
    if (id == 0)
        return problem("No record id for a new contact {" + db.lastError() + "}");
    const QList<QPair<QString, DbValue>> fields = {
        {"IdContact", id},
        {"IdRelated", tenant.field("IdTenant").toInt()},
        {"dbType", 5},
        {"IconFlag", 0},
        {"Description", valueOf(tenant, src.description)},
        {"Company", valueOf(tenant, src.company)},
        {"LastName", valueOf(tenant, src.lastName)},
        {"FirstName", QString()},
        {"Address1", valueOf(tenant, src.address)},
        {"Address2", QString()},
        {"City", valueOf(tenant, src.city)},
        {"State", valueOf(tenant, src.state)},
        {"Zip", valueOf(tenant, src.zip)},
        {"Phone", valueOf(tenant, src.phone)},
        {"Mobile", QString()},
        {"FAX", QString()},
        {"Email", QString()},
        {"Web", QString()},
        {"Notes", valueOf(tenant, src.notes)},
    };
    if (!contacts.AddNew())
        return problem("Error adding a contact {" + contacts.lastError() + "}");
    for (const auto& [name, value] : fields) {
        if (!contacts.setField(name, value))
            return problem("Error converting tenant " + tenant.field("IdTenant").toString() + " {" +
                           contacts.lastError() + "}");
    }
    if (!contacts.Update())
        return problem("Error converting tenant " + tenant.field("IdTenant").toString() + " {" +
                       contacts.lastError() + "}");
    return true;
}

// The stored form of the first due date: "mm/dd/yyyy" when the old text is a date.
QString firstDueText(const QString& oldText)
{
    const QString t = oldText.trimmed();
    for (const char* pattern : {"M/d/yyyy", "MM/dd/yyyy", "M-d-yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(pattern));
        if (d.isValid())
            return d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return t;
}

bool convertMortgage(Recordset& rs)
{
    const QString id = rs.field("IdMortgage").toString();
    const QString memo = rs.field("Amortization").toString();
    cShared_Amort amort;
    amort.SetDataString(memo);
    // An empty memo is an empty schedule. A memo that does not read whole (a trailing "|", a
    // damaged row) keeps the periods read before the fault: their rates and extra principal go
    // into the new row, and the periods after them carry the last rate on. One such mortgage must
    // not fail the whole upgrade, which would then be offered, and fail, at every start.
    const int read = amort.IsValid() ? amort.PeriodCount() : amort.RowsRead();
    if (!memo.trimmed().isEmpty() && !amort.IsValid())
        WriteLog(QStringLiteral("{*} The schedule of mortgage %1 could not be read whole: the first %2 of "
                                "%3 periods were kept")
                     .arg(id)
                     .arg(read)
                     .arg(amort.PeriodCount()));
    const int balloon = rs.field("Balloon").toInt();
    const QList<QPair<QString, DbValue>> fields = {
        {"Description", rs.field("AccountNumber").toString()},
        {"NextEscrowReview", QString()},
        {"EscrowReviewInterval", 3},
        {"EscrowReviewPeriods", 1},
        {"OrigPV", rs.field("PV").value()},
        {"OrigPer", rs.field("T").value()},
        {"OrigRate", rs.field("i").toDouble() * 0.01},
        {"OrigPmt", rs.field("Payment").value()},
        {"IntOnly", rs.field("InterestOnly").toBool()},
        {"BalloonMtg", balloon > 0},
        {"BalloonPer", balloon},
        {"BalloonPmt", 0},
        {"PPM", rs.field("PrePayPenalty").toBool()},
        {"PPMPct", 0},
        {"PPMTrigger", 0},
        {"PPMPer", 0},
        {"xPri", amort.xPri(read)},
        {"xPriAll", 0},
        {"xRate", amort.xRate(read)},
        {"ARM", true},
        {"ARMLockedPer", 0},
        {"ARMAdjPer", 0},
        {"ARMLifeCap", 0},
        {"ARMPerCap", 0},
        {"CurrentPeriod", int(amort.CurrentPeriod())},
        {"CurrentPmt", amort.CurrentPmt()},
        {"CurrentPPmt", amort.CurrentPPmt().toDouble()},
        {"CurrentIPmt", amort.CurrentIPmt().toDouble()},
        {"FirstDue", read > 0 ? firstDueText(amort.FirstDueDate()) : QString()},
    };
    for (const auto& [name, value] : fields) {
        if (!rs.setField(name, value))
            return problem("Error converting mortgage " + id + " {" + rs.lastError() + "}");
    }
    if (!rs.Update())
        return problem("Error converting mortgage " + id + " {" + rs.lastError() + "}");
    return true;
}
} // namespace

bool ConvertTenantAddresses(Connection& db)
{
    bool ok = true;
    RecordsetPtr tenants = openOld(db, QStringLiteral("Tenant"), ok);
    if (!tenants)
        return ok;
    if (alreadyConverted(*tenants, QStringLiteral("Tenant"), TenantFields.mid(1)))
        return true;
    if (!hasFields(*tenants, QStringLiteral("Tenant"), TenantFields))
        return false;
    RecordsetPtr contacts = db.openForAppend(QStringLiteral("Contact"));
    if (!contacts)
        return problem("The table {Contact} cannot be opened {" + db.lastError() + "}");
    // One transaction for all the rows: a failure leaves no tenant half converted.
    Transaction tx(db);
    for (; !tenants->IsEOF(); tenants->MoveNext()) {
        for (const ContactSource& src : ContactRows) {
            if (!addContact(db, *contacts, *tenants, src))
                return false;
        }
    }
    CloseRecordset(tenants);
    return tx.commit() || problem("Error writing the contacts {" + db.lastError() + "}");
}

bool ConvertOldMortgages(Connection& db)
{
    bool ok = true;
    RecordsetPtr mortgages = openOld(db, QStringLiteral("Mortgage"), ok);
    if (!mortgages)
        return ok;
    QStringList oldOnly = MortgageFields;
    oldOnly.removeAll(QStringLiteral("IdMortgage"));
    oldOnly.removeAll(QStringLiteral("AccountNumber"));
    if (alreadyConverted(*mortgages, QStringLiteral("Mortgage"), oldOnly))
        return true;
    if (!hasFields(*mortgages, QStringLiteral("Mortgage"), MortgageFields))
        return false;
    Transaction tx(db);
    try {
        for (; !mortgages->IsEOF(); mortgages->MoveNext()) {
            if (!convertMortgage(*mortgages))
                return false;
        }
    } catch (const RuntimeError& e) {
        return problem(
            QStringLiteral("Error converting the old mortgages {%1}").arg(QString::fromStdString(e.what())));
    }
    CloseRecordset(mortgages);
    return tx.commit() || problem("Error writing the mortgages {" + db.lastError() + "}");
}
