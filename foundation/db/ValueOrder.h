#pragma once
// The order of a recordset's in-memory sort (Recordset::Sort), for code that must place a row
// where that sort would: Nulls first, dates by date (unreadable ones with the Nulls), texts
// without regard to case, numbers before texts.
#include "DbValue.h"

// -1, 0 or 1 (or any negative or positive number) as a comes before, with or after b in a field
// of that kind.
int db_CompareValues(const DbValue& a, const DbValue& b, FieldKind kind);
