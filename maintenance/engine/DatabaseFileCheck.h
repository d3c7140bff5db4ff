#pragma once
// Telling, before anything opens it, whether a file is a database of this system: an SQLite file
// (checked by its header, so a file of another kind is never handed to the engine) that holds
// the Configuration table every database of the system has.
#include <QString>

enum class DatabaseFileKind {
    Database,    // an SQLite file with the Configuration table
    Missing,     // no such file
    Unreadable,  // the file cannot be read
    NotSqlite,   // the file is not an SQLite database at all
    OtherSqlite, // an SQLite database, but not one of this system (or damaged)
};

DatabaseFileKind CheckDatabaseFile(const QString& file);
