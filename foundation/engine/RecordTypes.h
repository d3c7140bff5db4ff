#pragma once
// Record-type codes and the stored words and numbers that several subsystems test.
// The words are stored and compared letter for letter as they stand here.
#include <QString>
#include <QStringList>

namespace dbType {
enum : int {
    None = 0,
    Account = 1,
    Lease = 2,
    Mortgage = 3,
    Alert = 4,
    Tenant = 5,
    WorkOrder = 6,
    Incident = 7,
    Appliance = 8,
    Room = 9,
    Transaction = 10,
    User = 11,
    Mileage = 12,
    Activities = 13,
    Invoices = 14,
    Owner = 15,
    Deposit = 16,
    TransCategory = 17,
    Manager = 18,
    AutoEvent = 19,
    Content = 20,
    ServiceContract = 22,
    MortgageLog = 23,
    Configuration = 24,
    WorkOrderHistory = 25,
    FileObject = 26,
    Document = 27,
    Building = 28,
    Unit = 29,
    RentLog = 30,
    // Account kinds and building kinds used by combos and the dispatcher.
    AccountOwner = 31,
    AccountManager = 32,
    AccountVendor = 33,
    AccountBank = 34,
    AccountInsurance = 35,
    AccountMortgagee = 36,
    BuildingMulti = 37,
    BuildingSingle = 38,
    AccountUtility = 40,
    Analysis = 71,
    DiscNote = 73,
};
}  // namespace dbType

// Display names of codes 0 to 30 (index 21 is empty).
QStringList recordTypeNameTable();
// The display name of a code; empty for 21 and for codes above 30.
QString recordTypeName(int code);
// The table that holds records of a code; empty where the code has no table.
QString recordTypeTable(int code);
// The account type a combo or the dispatcher filters by for codes 15, 18 and 31 to 40; empty otherwise.
QString accountTypeForCode(int code);

// Category class (IEN).
namespace IEN {
enum : int { Income = 0, Expenses = 1, Unclassified = 2 };
}
QStringList categoryClassNames();

namespace LeaseStatus {
inline const QString Pending = QStringLiteral("Pending");
inline const QString Contracted = QStringLiteral("Contracted");
inline const QString MTM = QStringLiteral("MTM");
inline const QString WTW = QStringLiteral("WTW");
inline const QString Notice = QStringLiteral("Notice");
inline const QString Expired = QStringLiteral("Expired");
inline const QString Broken = QStringLiteral("Broken");
}  // namespace LeaseStatus

namespace RentStatus {
inline const QString NA = QStringLiteral("n/a");
inline const QString OK = QStringLiteral("OK");
inline const QString Due = QStringLiteral("Due");
inline const QString Late = QStringLiteral("Late");
inline const QString Warning = QStringLiteral("Warning");
inline const QString Eviction = QStringLiteral("Eviction");
}  // namespace RentStatus

namespace TermType {
inline const QString Weeks = QStringLiteral("Week(s)");
inline const QString Months = QStringLiteral("Month(s)");
inline const QString Years = QStringLiteral("Year(s)");
inline const QString WTW = QStringLiteral("WTW");
inline const QString MTM = QStringLiteral("MTM");
}  // namespace TermType

// How a term word turns into a date interval.
enum class TermInterval { Weeks, Months, Years };
TermInterval termInterval(const QString& termType);

namespace ExpireOption {
inline const QString WTW = QStringLiteral("WTW");
inline const QString MTM = QStringLiteral("MTM");
inline const QString Renew = QStringLiteral("Renew");
inline const QString Expire = QStringLiteral("Expire");
}  // namespace ExpireOption

namespace UnitStatus {
inline const QString Hold = QStringLiteral("Hold");
inline const QString Available = QStringLiteral("Avaliable");  // stored with this letter order
inline const QString Leased = QStringLiteral("Leased");
}  // namespace UnitStatus

namespace TenantStatus {
inline const QString Pending = QStringLiteral("Pending");
inline const QString Approved = QStringLiteral("Approved");
inline const QString Rejected = QStringLiteral("Rejected");
inline const QString Current = QStringLiteral("Current");
inline const QString Archived = QStringLiteral("Archived");
}  // namespace TenantStatus

namespace MortgageStatus {
inline const QString Current = QStringLiteral("Current");
inline const QString Closed = QStringLiteral("Closed");
}  // namespace MortgageStatus

namespace PmtStatus {
inline const QString NA = QStringLiteral("n/a");
inline const QString OK = QStringLiteral("OK");
inline const QString Due = QStringLiteral("Due");
inline const QString Late = QStringLiteral("Late");
}  // namespace PmtStatus

namespace WorkOrderStatus {
inline const QString Open = QStringLiteral("Open");
inline const QString Vendor = QStringLiteral("Vendor");
inline const QString Completed = QStringLiteral("Completed");
inline const QString Closed = QStringLiteral("Closed");
}  // namespace WorkOrderStatus

QStringList incidentSeverities();
QStringList standardAccountTypes();
QStringList hoaFrequencies();
inline const QString DefaultDeprMethod = QStringLiteral("Straight Line");
inline const QString BuildingStatusOwned = QStringLiteral("Owned");

namespace TransClass {
enum : int { Plain = 0, RentPayment = 1, SubsidyPayment = 2, Deposit = 3, MortgagePayment = 5 };
}
namespace TransFlags {
enum : int { None = 0, DepositRefund = 3, DepositCharge = 4 };
}
namespace RentLogClass {
enum : int { Rent = 1, Subsidy = 2, Deposit = 3, OptionCredit = 4 };
}
namespace RentLogFlags {
enum : int { AdvancesDueDate = 1, Payment = 2 };
}
namespace MortgageLogFlags {
enum : int { PrincipalInterest = 1, Payment = 2, PMI = 5, LateFee = 7, Escrow = 8 };
}
namespace AutoEventType {
enum : int { Scheduled = 1, Triggered = 2 };
}
namespace AutoEventInterval {
enum : int { Day = 1, Week = 2, Month = 3, DayOfMonth = 4, Year = 5 };
}
QStringList autoEventIntervalNames();  // index 0 is "Day" (code 1)
namespace AutoEventAction {
enum : int { NoAction = 0, ProcessTransaction = 1 };
}
