#pragma once
// Editing and dividing single rent log lines by hand: the category lists the charge editor and the
// split screen offer per class, the charge editor's record with its load and save, and the split
// of one charge into two.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The charge editor's categories of a class, and the one a new line starts with; empty for a
// class outside 1 to 4.
QStringList ChargeCategories(int Class);
QString DefaultChargeCategory(int Class);
// The split screen's categories of a class (rent adds "Deferred Rent"); empty outside 1 to 3.
QStringList SplitCategories(int Class);

// One rent log line as the charge editor holds it: texts cut to their widths when they enter
// the record (date 10, category 20, description 50).
struct RentLogCharge {
    int IdRentLog = 0; // 0 for a new line
    int IdLease = 0;
    int IdTransaction = 0;
    QString DatePosted;
    int Class = 0;
    QString Category;
    Currency Amount;
    QString Description;
    int Flags = 0;

    // Stores the texts trimmed of blanks and cut to their widths.
    void SetTexts(const QString& datePosted, const QString& category, const QString& description);
};

// A new line of the lease and class: dated today, the class's default category as category and
// description, amount 0, unpaid, flags 0.
RentLogCharge NewRentLogCharge(int IdLease, int Class);
// The stored line; rows tells how many rows carry the id (0: none, so nothing; above 1: the first).
std::optional<RentLogCharge> LoadRentLogCharge(int IdRentLog, int* rows = nullptr);
// Writes the line as it stands, an amount of 0 included; a new line gets its id (IdRentLog then
// holds it). The payment link and flags of a stored line are written back as they were loaded.
// Then stores the lease's balances and tells the open screens (30, 1, 0), in the same
// transaction. A stored line that was deleted meanwhile is not written
// again: False with the reason, as when the database refuses the row.
bool SaveRentLogCharge(RentLogCharge& charge, QString* why = nullptr);

// Deleting lines from a list. One line goes with the standard question ("Delete selected item?",
// under the ConfirmDelete preference); several go as one change, all or none, asking nothing. The
// lease's balances are stored before the notice (30, 1, 0) or (30, 2, 0) goes out, so every screen
// that hears it reads them as they now are. True when the lines are gone; *why is then empty, or
// says that the balances could not be stored. False, with why, when nothing was deleted (for one
// line an empty why: the user said No).
bool DeleteRentLogLine(int IdLease, int IdRentLog, QString* why = nullptr);
bool DeleteRentLogLines(int IdLease, const QList<int>& IdRentLogs, QString* why = nullptr);

// One of the two parts a charge is split into.
struct SplitPart {
    QDate DatePosted;
    QString Category;
    Currency Amount;
    QString Description;
    bool IncrementsDueDate = false; // "Increment Due Date when paid", for a rent line
};

// The charge being split, as it was read when the split screen opened.
class RentSplit {
public:
    // The charge; nothing when no line has the id.
    static std::optional<RentSplit> Load(int IdRentLog);

    // The parts of a split are whole cents: an amount typed or pasted with more decimals is
    // rounded to the cent (half to even), as the amount boxes show it.
    static Currency WholeCents(Currency amount) { return amount.rounded(2); }
    // The proposal before the user changes it: the first part half the charge in whole cents,
    // the second the charge less the first, so no cent of an odd charge is lost.
    Currency FirstProposal() const { return WholeCents(Charge.Amount.dividedBy(2)); }
    // What Auto Calc makes the second part: the charge less the first part.
    Currency RestAfter(Currency first) const { return Charge.Amount - WholeCents(first); }
    // A scheduled rent line, whose part that increments the due date keeps the rent flag.
    bool IsRentLine() const;

    // Writes the two parts, each in whole cents, as new lines of the charge's lease, payment link
    // and class (a part of 0 is not written), deletes the charge with its change notice and
    // stores the lease's balances, all in one transaction. With AutoCalc the second part is the
    // charge less the first, whatever second holds; without it both are stored as given.
    // Refused, with the charge kept and the reason given, when both parts are 0 or the charge was
    // deleted, paid or released by another screen since it was read.
    bool SaveSplit(const SplitPart& first, const SplitPart& second, QString* why = nullptr) const;
    RentLogCharge Charge; // the line as it was read
    bool AutoCalc = false; // the Auto Calc choice
};
