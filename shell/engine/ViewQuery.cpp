#include "ViewQuery.h"

#include "Database.h"
#include "Descriptions.h"
#include "RecordTypes.h"

namespace {
const QString kAll = QStringLiteral("All");

ViewDefinition view(int code, const QString& tag, int form, const QStringList& statuses)
{
    ViewDefinition v;
    v.code = code;
    v.gridTag = tag;
    v.reportFormCode = form;
    v.statuses = statuses;
    v.typeName = recordTypeName(code);
    return v;
}

std::vector<ViewDefinition> buildViews()
{
    using namespace dbType;
    std::vector<ViewDefinition> views;
    ViewDefinition alerts;
    alerts.code = Alert;
    alerts.typeName = recordTypeName(Alert);
    alerts.isGrid = false;
    views.push_back(alerts);

    ViewDefinition accounts = view(Account, QStringLiteral("frmHollimar.Account"), 1, {});
    accounts.statusSql = QStringLiteral("SELECT DISTINCT AccountType FROM Account");
    views.push_back(accounts);

    ViewDefinition transactions = view(dbType::Transaction, QStringLiteral("frmHollimar.Transaction"), 7, {});
    transactions.isLedger = true;
    views.push_back(transactions);

    views.push_back(view(Lease, QStringLiteral("frmHollimar.Lease"), 3,
                         {LeaseStatus::Pending, LeaseStatus::WTW, LeaseStatus::MTM, LeaseStatus::Contracted,
                          LeaseStatus::Notice, LeaseStatus::Expired, LeaseStatus::Broken}));
    views.push_back(view(Unit, QStringLiteral("frmHollimar.Building"), 8,
                         {UnitStatus::Hold, UnitStatus::Available, UnitStatus::Leased}));
    views.push_back(view(Tenant, QStringLiteral("frmHollimar.Tenant"), 6,
                         {TenantStatus::Pending, TenantStatus::Approved, TenantStatus::Rejected,
                          TenantStatus::Current, TenantStatus::Archived}));
    views.push_back(view(Mortgage, QStringLiteral("frmHollimar.Mortgage"), 5,
                         {MortgageStatus::Current, MortgageStatus::Closed}));
    views.push_back(view(WorkOrder, QStringLiteral("frmHollimar.WorkOrder"), 9,
                         {WorkOrderStatus::Open, WorkOrderStatus::Vendor, WorkOrderStatus::Completed,
                          WorkOrderStatus::Closed}));
    return views;
}

// The transactions filter kinds that name a related record by its id, with their field.
QString idFieldOfKind(const QString& kind)
{
    static const QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("Building"), QStringLiteral("IdBuilding")},
        {QStringLiteral("Unit"), QStringLiteral("IdUnit")},
        {QStringLiteral("Tenant"), QStringLiteral("IdTenant")},
        {QStringLiteral("Lease"), QStringLiteral("IdLease")},
        {QStringLiteral("Mortgage"), QStringLiteral("IdMortgage")},
        {QStringLiteral("Work Order"), QStringLiteral("IdWorkOrder")}};
    for (const auto& [name, field] : fields) {
        if (name == kind)
            return field;
    }
    return QString();
}
} // namespace

const std::vector<ViewDefinition>& ViewDefinitions()
{
    static const std::vector<ViewDefinition> views = buildViews();
    return views;
}

const ViewDefinition* FindViewDefinition(int code)
{
    for (const ViewDefinition& v : ViewDefinitions()) {
        if (v.code == code)
            return &v;
    }
    return nullptr;
}

const std::vector<std::pair<QString, int>>& DayRanges()
{
    static const std::vector<std::pair<QString, int>> ranges = {{QStringLiteral("Last 30 days"), 30},
                                                                {QStringLiteral("Last 60 days"), 60},
                                                                {QStringLiteral("Last 90 days"), 90},
                                                                {QStringLiteral("Last 180 days"), 180},
                                                                {QStringLiteral("Last Year"), 365},
                                                                {QStringLiteral("Last 2 Years"), 731},
                                                                {kAll, 0}};
    return ranges;
}

const QStringList& FilterKinds()
{
    static const QStringList kinds = {"None", "To",     "From",  "Category", "Building",
                                      "Unit", "Tenant", "Lease", "Mortgage", "Work Order"};
    return kinds;
}

QString FilterItemSql(const QString& kind)
{
    if (kind == QLatin1String("To"))
        return QStringLiteral("SELECT DISTINCT CreditDesc AS [Description], 0 AS [ID] FROM Transactions");
    if (kind == QLatin1String("From"))
        return QStringLiteral("SELECT DISTINCT DebitDesc AS [Description], 0 AS [ID] FROM Transactions");
    if (kind == QLatin1String("Category"))
        return QStringLiteral("SELECT DISTINCT TaxCategory AS [Description], 0 AS [ID] FROM Transactions");
    if (kind == QLatin1String("Building"))
        return QStringLiteral("SELECT Address AS [Description], IdBuilding AS [ID] FROM Building");
    if (kind == QLatin1String("Unit"))
        return QStringLiteral(
            "SELECT Building.Address || ' ' || Unit.Unit AS [Description], Unit.IdUnit AS [ID] "
            "FROM Unit, Building WHERE Unit.IdBuilding = Building.IdBuilding ");
    if (kind == QLatin1String("Tenant"))
        return QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || Initial AS [Description], "
                              "IdTenant AS [ID] FROM Tenant");
    if (kind == QLatin1String("Lease"))
        return QStringLiteral(
            "SELECT Tenant.LastName || ', ' || Building.Address || ' ' || Unit.Unit AS [Description], "
            "IdLease AS [ID] "
            "FROM Lease,Building,Unit,Tenant "
            "WHERE (Lease.IdUnit=Unit.IdUnit) "
            "AND (Unit.IdBuilding=Building.IdBuilding) "
            "AND (Lease.IdTenant=Tenant.IdTenant) ");
    if (kind == QLatin1String("Mortgage"))
        // A loan whose lender is unknown or gone is listed by its own name, one without a lender
        // field as one without a lender, so none is left out or blank.
        return QStringLiteral("SELECT IFNULL(Account.ShowAs || ' ', '') || %1 AS [Description], "
                              "Mortgage.IdMortgage AS [ID] "
                              "FROM Mortgage LEFT JOIN Account ON Mortgage.idMortgagee = Account.idAccount "
                              "WHERE IFNULL(Mortgage.IdMortgagee, 0) <> 0 "
                              "UNION "
                              "SELECT %1 AS [Description], Mortgage.IdMortgage AS [ID] "
                              "FROM Mortgage "
                              "WHERE IFNULL(Mortgage.IdMortgagee, 0) = 0 ")
            .arg(db_MortgageNameSql());
    if (kind == QLatin1String("Work Order"))
        return QStringLiteral("SELECT ShortDesc AS [Description], IdWorkOrder AS [ID] FROM WorkOrder ");
    return QString();
}

QDate ViewStartDate(const ViewConditions& conditions)
{
    if (conditions.days != 0)
        return conditions.today.addDays(-conditions.days);
    return QDate(1899, 12, 30);
}

QString ViewFilterText(const ViewConditions& c)
{
    if (c.filterItemText == kAll || c.filterKind == QLatin1String("None"))
        return QString();
    if (c.filterKind == QLatin1String("To"))
        return QStringLiteral("CreditDesc = ") + db_Quote(c.filterItemText) + QLatin1Char(' ');
    if (c.filterKind == QLatin1String("From"))
        return QStringLiteral("DebitDesc = ") + db_Quote(c.filterItemText) + QLatin1Char(' ');
    if (c.filterKind == QLatin1String("Category"))
        return QStringLiteral("TaxCategory = ") + db_Quote(c.filterItemText) + QLatin1Char(' ');
    const QString field = idFieldOfKind(c.filterKind);
    if (!field.isEmpty() && c.filterItemValue != 0)
        return field + QStringLiteral(" = ") + QString::number(c.filterItemValue) + QLatin1Char(' ');
    return QString();
}

QString BuildViewSql(int view, const ViewConditions& c, bool noIdColumn)
{
    const bool byStatus = c.status != kAll;
    const bool hideRows = !c.showHidden;
    const QString status = db_Quote(c.status);
    QString sql = QStringLiteral("SELECT ");
    const auto id = [&](const char* column) {
        if (!noIdColumn)
            sql += QLatin1String(column);
    };
    switch (view) {
    case dbType::Account:
        id("IdAccount, ");
        sql += QStringLiteral("ShowAs AS [Description], City, State, Phone, FAX, "
                              "AccountType AS [Account Type], AccountNumber AS [Account Number] "
                              "FROM Account ");
        if (byStatus)
            sql += QStringLiteral(" WHERE (AccountType = ") + status + QStringLiteral(") ");
        if (hideRows)
            AddWhereCondition(sql, QStringLiteral("Account.Hide = 0"));
        break;
    case dbType::Lease:
        id("Lease.IdLease, ");
        sql += QStringLiteral(
            "Lease.Status AS [Status], "
            "Tenant.LastName || ', ' || Tenant.FirstName || ' ' || Tenant.Initial AS [Tenant], "
            "Building.Address AS [Address], Unit.Unit AS [Unit], "
            "DateValue(Lease.DateActive) AS [Date Active], Lease.Rent AS [Rent], "
            "Lease.RentStatus AS [Rent Status], Lease.Option AS [Option] "
            "FROM Lease,Building,Unit,Tenant "
            "WHERE (Lease.IdUnit=Unit.IdUnit) "
            "AND (Unit.IdBuilding=Building.IdBuilding) "
            "AND (Lease.IdTenant=Tenant.IdTenant) ");
        if (byStatus)
            sql += QStringLiteral("AND (Lease.Status = ") + status + QStringLiteral(") ");
        if (hideRows)
            sql += QStringLiteral("AND (Lease.Hide = 0) ");
        break;
    case dbType::Mortgage:
        id("Mortgage.IdMortgage, ");
        sql += QStringLiteral("Mortgage.Status AS [Status], "
                              "AcctMee.ShowAs AS [Lender], Mortgage.AccountNumber AS [Account Number], "
                              "AcctMor.ShowAs AS [Borrower], Building.Address AS [Address], "
                              "Mortgage.PmtStatus AS [Payment Status], Mortgage.CurrentPV AS [Balance], "
                              "Mortgage.CurrentI * 100 AS [I Rate], Mortgage.CurrentPmt AS [Payment] "
                              "FROM ((Mortgage "
                              "LEFT JOIN Account AS AcctMee ON Mortgage.idMortgagee = AcctMee.idAccount) "
                              "LEFT JOIN Account AS AcctMor ON Mortgage.idMortgagor = AcctMor.idAccount) "
                              "LEFT JOIN Building ON Mortgage.idBuilding = Building.idBuilding ");
        if (byStatus)
            sql += QStringLiteral("WHERE (Mortgage.Status = ") + status + QStringLiteral(") ");
        if (hideRows)
            AddWhereCondition(sql, QStringLiteral("Mortgage.Hide = 0"));
        break;
    case dbType::Tenant:
        id("IdTenant, ");
        sql += QStringLiteral("Status, LastName || ', ' || FirstName || ' ' || Initial AS [Name], Phone, "
                              "AltPhone AS [Alternate Phone], MaritalStatus AS [Marital Status], "
                              "SpouseName AS [Spouse Name], Email "
                              "FROM Tenant ");
        if (byStatus)
            sql += QStringLiteral("WHERE (Status = ") + status + QStringLiteral(") ");
        if (hideRows)
            AddWhereCondition(sql, QStringLiteral("Tenant.Hide = 0"));
        break;
    case dbType::WorkOrder:
        id("WorkOrder.IdWorkOrder, ");
        sql += QStringLiteral("WorkOrder.Status, WorkOrder.ShortDesc AS [Description], WorkOrder.Priority, "
                              "DateValue(WorkOrder.DateOpened) AS [Date Opened], WorkOrder.Initiator, "
                              "Building.Address, Unit.Unit "
                              "FROM (WorkOrder "
                              "LEFT JOIN Unit ON WorkOrder.IdUnit=Unit.IdUnit) "
                              "LEFT JOIN Building ON Building.IdBuilding=Unit.IdBuilding ");
        if (byStatus)
            sql += QStringLiteral("WHERE (WorkOrder.Status = ") + status + QStringLiteral(") ");
        if (hideRows)
            AddWhereCondition(sql, QStringLiteral("WorkOrder.Hide = 0"));
        break;
    case dbType::Transaction: {
        id("IdTransaction, ");
        sql += QStringLiteral("DateValue(DateEffective) AS [Effective Date], DebitDesc AS [From], "
                              "CreditDesc AS [To], Amount, TaxCategory AS [Category], CheckNum AS [Check #], "
                              "Description "
                              "FROM Transactions ");
        sql += QStringLiteral("WHERE (DateValue(DateEffective) >= ") + db_DateLiteral(ViewStartDate(c)) +
               QStringLiteral(") ");
        const QString filter = ViewFilterText(c);
        if (!filter.isEmpty())
            sql += QStringLiteral("AND (") + filter + QStringLiteral(") ");
        break;
    }
    case dbType::Unit:
        id("Unit.IdUnit, ");
        sql += QStringLiteral("Unit.Status, Address, Unit, City, State, Bedrooms, Bathrooms, "
                              "SqFt AS [Size], Rent "
                              "FROM Building "
                              "INNER JOIN Unit "
                              "ON Building.IdBuilding = Unit.IdBuilding ");
        if (byStatus)
            sql += QStringLiteral("WHERE (Unit.Status = ") + status + QStringLiteral(") ");
        if (hideRows)
            AddWhereCondition(sql, QStringLiteral("Unit.Hide = 0"));
        break;
    default:
        return QString();
    }
    return sql;
}

QString ViewRowTable(int view)
{
    return view == dbType::Transaction ? QStringLiteral("Transactions") : QString();
}

std::optional<std::vector<int64_t>> ViewRowsOfMovedDays(int view, const ViewConditions& was,
                                                        const ViewConditions& is, int limit)
{
    ViewConditions moved = is;
    moved.today = was.today;
    if (view != dbType::Transaction || BuildViewSql(view, moved, false) != BuildViewSql(view, was, false))
        return std::nullopt;
    const QDate from = ViewStartDate(was), to = ViewStartDate(is);
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT rowid FROM Transactions WHERE "
                                        "(DateValue(DateEffective) >= ?) AND (DateValue(DateEffective) < ?)"),
                         {db_SqlDate(std::min(from, to)), db_SqlDate(std::max(from, to))}, true);
    if (!rs || rs->RecordCount() > limit)
        return std::nullopt;
    std::vector<int64_t> rowids;
    for (; !rs->IsEOF(); rs->MoveNext())
        rowids.push_back(rs->field(0).toInt64());
    return rowids;
}

RecordsetPtr OpenViewRows(int view, const ViewConditions& conditions, const std::vector<int64_t>& rowids)
{
    const QString table = ViewRowTable(view);
    if (table.isEmpty())
        return nullptr;
    QString sql = BuildViewSql(view, conditions, false);
    QStringList marks;
    DbParams params;
    for (const int64_t rowid : rowids) {
        marks << QStringLiteral("?");
        params.push_back(DbValue(static_cast<long long>(rowid)));
    }
    AddWhereCondition(sql, db_QuoteName(table) + QStringLiteral(".rowid IN (") + marks.join(u',') + u')');
    return db_OpenRecordset(sql, params, true);
}
