#pragma once
// Bringing the tables, fields and indexes of an open database in line with the definition
// template. Creation adds every template field and then the indexes; the upgrade drops every
// index, reads and compares the schema, adds what is missing, rebuilds text fields whose length
// changed, and after its conversions removes obsolete fields and tables and adds the indexes again.
//
// Every routine returns False after the first statement the database refuses, logging a "{*}"
// line that names the table and field; what was done before stays done, so callers run them
// inside a Transaction to keep a failure from leaving anything half-changed.
#include "Template.h"

class Connection;

// The column declaration of a field: the kind the layer reports and the affinity SQLite applies.
QString ColumnDeclaration(const FieldDef& field);
// The field type and text size a declared column type stands for.
void FieldTypeFromDeclaration(const QString& declaration, int& fieldType, int& fieldSize);
// The name of a field's index; index names are database-wide in SQLite.
QString IndexName(const QString& table, const QString& field);

// Fills SchemaFields with every column of the user tables. True when there was at least one.
bool ReadSchema(Connection& db);
// Marks template entries to add (1) or change (3) and schema entries that are obsolete (2).
bool CompareSchema();
// Adds every template field of State 1, creating its table when it is missing.
bool AddNewFields(Connection& db);
// Rebuilds every text field of State 3 at its new length, keeping its values; refuses, before
// changing anything, a column holding a text longer than the new length.
bool ChangeFieldTypes(Connection& db);
// Removes every column of State 2 whose table stays (tables that go are dropped whole).
bool DeleteObsoleteFields(Connection& db);
// Drops every table of the schema that the template does not name; a failed drop is logged.
bool DeleteObsoleteTables(Connection& db);
// Drops every index of the user tables, so none blocks the column changes that follow.
bool prv_DeleteIndexes(Connection& db);
// Adds one index per template field marked for it, named IndexName(table, field).
bool AddIndexes(Connection& db);
