#pragma once
// The data conversions of the upgrade, by the schema version the old database had: group 1 turns
// a database below version 5 into the building-and-unit model, group 2 converts a database below
// version 6 and gives the fields of the current schema their starting values, with the tenant and
// mortgage record conversions at fixed places. Each statement is fixed text.
//
// A failing statement is logged ("{i} SQL Update failed  : ...") and skipped, with two exceptions
// that fail the group: the two inserts that move buildings and units out of the old Property
// table while it holds rows (the table is dropped later, and its rows would go with it), and a
// record conversion that fails.
#include <QList>
#include <QString>
#include <functional>

class Connection;

struct ConversionStep {
    enum Kind { Statement, PropertyMove, TenantConversion, MortgageConversion };
    Kind kind = Statement;
    QString sql; // for Statement and PropertyMove
};

QList<ConversionStep> ConversionGroup1();
QList<ConversionStep> ConversionGroup2();

// Runs group 1 when oldVersion is below 5 and group 2 when it is below 6, calling yield after each
// group that ran. False when a group failed as above; the database then holds the partial work.
bool RunConversionGroups(Connection& db, int oldVersion, const std::function<void()>& yield = {});
