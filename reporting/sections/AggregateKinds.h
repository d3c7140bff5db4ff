#pragma once
// The database gives an aggregate of a column (SUM(Amount) AS Total) no declared type of its own,
// so a sum of amounts would read as a plain number. These helpers find, in a statement a report
// definition wrote, the result columns that aggregate one column, and ask the database for that
// column's declared kind.
#include "DbValue.h"

#include <QHash>
#include <QString>

// The kinds of the result columns (by index from 0) that are SUM, TOTAL, MIN, MAX or AVG of one
// plain column, taken from that column's declaration. Columns that are anything else, and every
// column of a statement that cannot be read so, are missing from the result.
QHash<int, FieldKind> AggregateColumnKinds(const QString& sql);
