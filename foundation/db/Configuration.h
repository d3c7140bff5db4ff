#pragma once
// The business settings of the suite: the one Configuration row and its copy in memory. Programs
// read the copy; whoever writes the row broadcasts record type 24, which reloads it.
#include "Currency.h"

#include <QString>

class Connection;

struct ConfigurationRecordType {
    QString CompanyName, Address, City, State, Zip, Phone, FAX, Mobile, Email, Web;
    QString DefaultCounty, DefaultState;
    int DefaultDepositAccount = 0, DefaultRentAccount = 0, DefaultMortgagee = 0, DefaultMortgageAccount = 0;
    QString TermType;
    int Term = 0;
    QString ExpireOption;
    Currency Discount;
    int DiscountDays = 0;
    Currency OneTimeFee;
    int OneTimeDays = 0;
    Currency DailyFee;
    int DailyDays = 0, EvictDays = 0;
    Currency BreakFee;
    int NoticeDays = 0;
    bool ShowAllAccounts = false;
    int KeepAlerts = 0;
    bool AssociateDocs = false;
    QString DocDirectory, FileDirectory;
    QString CFAExp1, CFAExp2, CFAExp3, CFAExp4;
    QString NoteScoreTable;
    int NoteCreditWeight = 0, NoteOnTimeWeight = 0, NoteEquityWeight = 0;
    float CFASaleExpense = 0, CFADownPayment = 0, CFASaleCAP = 0, CFAMgmtFee = 0, CFAExpEscalator = 0,
          CFARentIncEscalator = 0, CFAVacancyRate = 0;
};

// The process's copy of the row.
extern ConfigurationRecordType ConfigurationRecord;

// Placeholders written into a new row for the user to replace.
inline const QString DefaultConfigurationEmail = QStringLiteral("office@example.com");
inline const QString DefaultConfigurationWeb = QStringLiteral("www.example.com");

// Makes sure the row exists and writes its defaults: every default for a new database
// (FromVersion 0), the defaults of the fields added in schema version 5 when upgrading from a
// version below 5, nothing more otherwise. A default goes only into a field that is still unset
// (Null, blank, or 0): what the row already holds is kept. Opens the connection on the global database file when
// it is not open. The row is written whole or not at all; False when that failed (the
// connection's lastError() says why).
bool db_EnsureConfiguration(Connection& connection, int FromVersion);
bool db_EnsureConfiguration(int FromVersion); // on the program's connection

// Fills ConfigurationRecord from the row. Never fails: a missing table or row, or a Null or
// missing field, leaves the members as they were.
void db_LoadConfiguration();

// Empties the copy (tests, and a program that closes its database).
void ResetConfigurationRecord();
