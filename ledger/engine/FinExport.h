#pragma once
// The export of ledger transactions for an accountant or a bookkeeping program: CSV, QIF or IIF.
// Each transaction is written from the side of the exported account: money into the account (it
// is the credit party) is a deposit with a positive amount, money out (the debit party) a check
// with a negative amount. Exported sides can be marked, so the next "new" export takes only what
// was added since.
//
// The file is written whole and put in place first; only then are the exported sides marked, in
// one transaction. A file that cannot be written marks nothing.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace FinExport {
enum Format { Csv = 0, Qif = 1, Iif = 2 };
enum Range { NewTransactions = 0, AllTransactions = 1, DateRange = 2 };
inline constexpr int LimitedLength = 15;
} // namespace FinExport

// The screen's choices, kept under "SOFTWARE\Moravex\Hollimar\FinExport".
struct FinExportSettings {
    int FinType = FinExport::Csv;
    int TransRange = FinExport::NewTransactions;
    QDate TransStart; // one month before today by default
    QDate TransEnd;   // today by default
    bool MarkExported = true;
    bool ShowCount = true;
    bool LimitLength = false;
    int SortedColumn = 1; // 1 "Account Name", 2 "Count"
    int SortOrder = 0;    // 0 ascending, 1 descending
    QString LastFileName; // the last export file chosen, without its extension

    // Values outside the known formats and ranges read as the first of each.
    static FinExportSettings Load();
    void Save() const;
};
QString FinExportRegistryKey();

// One side of one transaction as it is written.
struct ExportRecord {
    QString type; // "DEPOSIT" or "CHECK"
    QString date; // "mm/dd/yyyy"
    QString checkNum;
    QString account;
    QString name;
    QString category;
    QString description;
    Currency amount; // already signed for the side
};

QString FinExportExtension(int finType);
// "Description|pattern", the save dialog's filter.
QString FinExportFilter(int finType);
// The lines written before the first record, each ending CR LF. A QIF file opens with the type of
// its account: "!Type:CCard" for a Credit account, "!Type:Bank" for any other.
QString FinExportHeader(int finType, const QString& accountType = QString());
// The record's lines in the format, each ending CR LF. In CSV a text that a spreadsheet would take
// for a formula (it begins with "=", "+", "-" or "@") is written after an apostrophe.
QString FormatExportRecord(const ExportRecord& record, int finType, bool limitLength);
// The plain text of an amount: no thousands separators, no trailing zeros, "0" for zero.
QString FinAmountText(Currency amount);

// The number of transactions the range selects for one account.
int CountFinTransactions(int idAccount, const FinExportSettings& settings);

struct FinExportResult {
    bool ok = false;
    int records = 0; // transactions written, once per row whichever sides were
    QString error;   // what went wrong, for the user
};

// Writes the transactions of the accounts (in that order) to path, replacing a file there only
// once the new one is complete, then marks the exported sides when the settings say so.
FinExportResult ExportFinTransactions(const QString& path, const QList<int>& accounts,
                                      const FinExportSettings& settings);
