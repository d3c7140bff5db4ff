#pragma once
// The database as one plain text file ("database.csv") and back: chosen tables are written as
// Table, Fields and Record blocks of comma-separated items, each block one line ending in CR LF,
// and such a file is read back into the same or another database.
//
//   "Table","Tenant","/Table"
//   "Fields","IdTenant","LastName","Hide","/Fields"
//   "Record",1042,"O'Brien, ""Jim""",#TRUE#,"/Record"
//
// Texts and dates are quoted, with an inner double quote doubled; commas and line breaks inside
// the quotes belong to the text. Numbers are unquoted with "." as the decimal point, Booleans
// #TRUE# or #FALSE#, a Null is the empty quoted text (and so reads back as the field's empty
// value: "", 0, False, or no date). The reader takes commas and line ends alike as separators, so
// a file may break or join lines freely, and knows the block tags without regard to case. A
// record's values are read by the count of its fields, so a text "/Record" among them is a value.
//
// The import checks the whole file first and loads nothing when it finds an error. Loading runs in
// one transaction, each record in a savepoint of its own: a record the database refuses (a text too
// long for its field, a value that is no number) is skipped and counted, the others stay; a failure
// that stops the import undoes all of it, so the database is as it was. A record whose id a row
// that remains after the import holds (one of a table the import does not empty, or an earlier
// record of the file) is refused, and so is an id that is no whole number from 1 to 2,147,483,647;
// the check pass finds these refusals before anything is written. The id counter is left above
// every id in use; an empty NextId in the file leaves the counter empty, to be seeded, and one
// outside the ids' range is not taken. A UTF-16 file, and one that holds text but no table, is
// refused; an empty file (an export of tables without rows) imports as no tables.
// A Fields block that names a field twice is refused, and so is a record of a table with ids
// whose fields leave the key out.
#include <QString>
#include <QStringList>
#include <functional>

// Where a run reports to: the status text (replaced each time), the progress bar (0 to 100), and
// a chance for the screen to process its events (the export takes it after every record).
struct PortFeedback {
    std::function<void(const QString&)> status;
    std::function<void(int percent)> progress;
    std::function<void()> yield;
};

// The user tables of the program's database, by name (no sqlite_ tables, no views).
QStringList db_UserTables();
// The field names of a user table in their order; empty for an unknown table.
QStringList db_TableFieldNames(const QString& table);

// The number of user tables, the sum of their field counts and of their row counts; each table's
// name is appended to tableNames when given. A failing step is skipped; with a log file number each
// failure is written to that log, and the walk gives up after 51 of them.
void db_GetSchema(int& tables, int& fields, int& records, QStringList* tableNames = nullptr,
                  int logFileNo = 0);

// Writes the tables, in the order given, to path (replacing the file only once it is complete,
// readable by its owner only). A table without rows gets no blocks. False, with the message shown,
// when nothing was exported (no table, or the file could not be written).
bool db_ExportTables(const QStringList& tables, const QString& path, const PortFeedback& feedback = {});

struct ImportReport {
    bool ok = false;      // the test passed, or the import was committed
    QString error;        // why the file was refused or the import undone
    int position = 0;     // block-level items read when the error was found (its "line")
    int tables = 0;       // Table blocks
    int records = 0;      // Record blocks
    int invalidItems = 0; // stray items between blocks, skipped
    int loaded = 0;       // records stored by the import
    int refused = 0;      // records the database refused, skipped
    QStringList refusals; // the first few refusals: where and why
};

// Checks the file and, unless testOnly, loads it. With overwrite each table of the file is emptied
// before its records load; the Configuration table is always replaced, never doubled. Messages are
// shown unless quiet. The status text reports the totals, or the error and its position.
ImportReport db_ImportFileReport(const QString& path, const PortFeedback& feedback, bool testOnly,
                                 bool overwrite, bool quiet);
// True when the test passed or every record of the import was stored.
bool db_ImportFile(const QString& path, const PortFeedback& feedback, bool testOnly, bool overwrite,
                   bool quiet);

// True when every name is a field of the table, compared without regard to case.
bool db_CheckFieldNames(const QString& table, const QStringList& fieldNames);
