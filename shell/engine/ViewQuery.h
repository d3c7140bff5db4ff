#pragma once
// The main window's views: which record kinds it lists, how each view is named in the settings,
// and the SELECT each one runs with its status, hidden-row, day-range and filter conditions.
// Statements are text because the grid print stores them in a report definition, so every
// value in them is a quoted literal.
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct ViewDefinition {
    int code = 0;           // record-type code: 1, 2, 3, 4, 5, 6, 10 or 29
    QString gridTag;        // names the view's stored settings and column widths
    int reportFormCode = 0; // report-catalogue form code, for Print Selected Record
    QStringList statuses;   // fixed entries of the status list after "All"
    QString statusSql;      // or the statement whose first column fills it (accounts)
    QString typeName;       // "Lease": the status bar's "Selected 12 Lease records"
    bool isGrid = true;     // false for the alerts summary
    bool isLedger = false;  // transactions: the day range and filter frame instead of statuses
};

// Every view in toolbar order: alerts, accounts, transactions, leases, units, tenants, mortgages,
// work orders.
const std::vector<ViewDefinition>& ViewDefinitions();
// The view of a code; nullptr when the window has no such view.
const ViewDefinition* FindViewDefinition(int code);

// The day-range list: text and number of days (0: every date).
const std::vector<std::pair<QString, int>>& DayRanges();
inline constexpr int DefaultDayRangeIndex = 2; // "Last 90 days"
// The filter-kind list, "None" first.
const QStringList& FilterKinds();
// The statement that lists the items of a filter kind as Description and ID; "" for "None" and
// for a kind not in the list.
QString FilterItemSql(const QString& kind);

// What the user chose in the lists.
struct ViewConditions {
    QString status = QStringLiteral("All");
    bool showHidden = false;
    int days = 90; // 0: no lower bound but a readable date
    QDate today;   // the day the range counts back from
    QString filterKind = QStringLiteral("None");
    QString filterItemText = QStringLiteral("All");
    int filterItemValue = 0;
};

// The first date the transactions view shows: today less the days, or 12/30/1899 for 0.
QDate ViewStartDate(const ViewConditions& conditions);
// The condition of the transactions filter, "" when none applies.
QString ViewFilterText(const ViewConditions& conditions);
// The SELECT of a view, without ORDER BY (the grid sorts the rows it read); the record id comes
// first unless noIdColumn. "" for the alerts view and codes without a view.
QString BuildViewSql(int view, const ViewConditions& conditions, bool noIdColumn);

// Following a view row by row (the window takes in the rows a catch-up wrote instead of reading
// every row again). The table of a view whose rows come from that one table in the order of their
// rowids, which its conditions (a date range and an equal filter) keep; "" for the other views,
// whose rows join tables.
QString ViewRowTable(int view);
// The rowids of the rows that come into or leave a view when only the day its range counts back
// from moved on (the conditions alike but for today); nothing when they differ otherwise, the
// rows cannot be read, or there are more than limit of them.
std::optional<std::vector<int64_t>> ViewRowsOfMovedDays(int view, const ViewConditions& was,
                                                        const ViewConditions& is, int limit);
// The rows of those rowids that the view shows, read as BuildViewSql reads them (with its id).
RecordsetPtr OpenViewRows(int view, const ViewConditions& conditions, const std::vector<int64_t>& rowids);
