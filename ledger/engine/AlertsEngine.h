#pragma once
// What the alerts view shows, computed without widgets: the alert lines of each kind, the lines
// that automatic events stored, the purge of old stored lines, and the database summary.
//
//   const QList<AlertEntry> lines = GetAlerts();   // every kind switched on, then the stored lines,
//                                                 // then the old stored lines are deleted
//   for (const SummaryLine& line : DatabaseSummary(Clock::today())) ...
//
// The switches and day windows are the alert preferences (Preferences.h); today is Clock::today().
#include "Currency.h"
#include "DbValue.h"

#include <QDate>
#include <QList>
#include <QString>

// One alert line and the record it is about (dbType and Id 0 when none).
struct AlertEntry {
    int dbType = 0;
    int Id = 0;
    QString Description;
    QString ImageKey; // "LEASE", "MORTGAGE", "WORKORDER", "PROPERTY", "AUTOEVENT" or "WARNING"
    bool operator==(const AlertEntry&) const = default;
};

// The kinds in the order the list shows them.
enum class AlertKind {
    RentNotice,
    MortgagePayment,
    OpenWorkOrder,
    EscrowReview,
    LeaseExpiring,
    InsuranceRenewal,
    HoaDues,
};
QList<AlertKind> AllAlertKinds();

// Whether the preferences switch the kind on (a dated kind needs a day window above 0).
bool AlertKindEnabled(AlertKind kind);
// The lines of one kind as of today, whatever its switch says; a query that fails gives none.
QList<AlertEntry> AlertsOfKind(AlertKind kind, const QDate& today);
// The lines automatic events stored in the Alerts table, in the order the table returns them.
QList<AlertEntry> StoredAlerts();
// Deletes the stored lines that have no readable entry date, and those dated keepDays or more days
// before today. False when the database refused a statement.
bool PurgeStoredAlerts(const QDate& today, int keepDays);

// The whole alert list: each kind switched on, then the stored lines; then the purge with the
// KeepDays preference, so the old stored lines are shown one last time.
QList<AlertEntry> GetAlerts();
// The line shown when nothing qualifies, and the caption above the list.
AlertEntry NoAlertsEntry();
QString AlertsCaption(int alertCount);

// One line of the database summary: a bold heading (value " "; an empty label is a spacer) or a
// labelled total.
struct SummaryLine {
    QString Label;
    QString Value;
    bool Heading = false;
    bool operator==(const SummaryLine&) const = default;
};

// The summary as of today: income and expenses from the start of the month and of the year (with
// no upper bound), the rent, subsidy, option credit and deposit totals, the mortgage balances and
// payments due, and the buildings' market value and equity.
QList<SummaryLine> DatabaseSummary(const QDate& today);
// The column "Total" of the statement's first row; 0 when it is Null, or the statement fails or
// gives no row.
Currency SummaryTotal(const QString& sql, const DbParams& params = {});
// Amounts as the summary shows them: "#,###.00;(#,###.00);0.00;0.00".
QString FormatSummaryAmount(Currency value);
