#pragma once
// What every catch-up over records (automatic events, mortgages, leases) shares: the record it
// had to leave as it was and why, the guard that keeps a catch-up from being entered again while
// it runs, and the one message that lists what was left.
#include <QList>
#include <QString>

// A record a catch-up could not bring up to date.
struct SkippedRecord {
    int id = 0;     // 0: the list of records itself could not be read
    QString label;  // how the user knows the record (its description); may be empty
    QString reason; // why it was left
    bool operator==(const SkippedRecord&) const = default;
};
using SkippedRecords = QList<SkippedRecord>;

// Holds a busy flag for as long as it lives, so a call that comes back in while the work runs
// (from a notice or a yield) can see it and return; the flag is cleared however the work ends.
// A guard made while the flag is already set holds nothing.
class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : m_busy(busy), m_held(!busy) { m_busy = true; }
    ~BusyGuard()
    {
        if (m_held)
            m_busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False when the work was already running: the caller returns at once.
    bool held() const { return m_held; }

private:
    bool& m_busy;
    bool m_held;
};

// How a catch-up words its message.
struct SkippedWording {
    QString title;          // of the message box
    QString heading;        // the text before the list, with its line breaks
    QString listName;       // names an entry with id 0; empty: the reason stands alone
    QString unnamed;        // names an entry with an id and no label; %1 is the id
    QString labelShape = QStringLiteral("%1"); // how a label is shown
    QString lineEnd;        // after each reason
    QString closing;        // after the list
};

// One line for each skipped record ("<name>: <reason><lineEnd>") between the heading and the
// closing; empty when the list is.
QString SkippedRecordsMessage(const SkippedRecords& skipped, const SkippedWording& wording);
// Shows that message once through the prompt hook, as a warning; nothing when the list is empty.
void ReportSkippedRecords(const SkippedRecords& skipped, const SkippedWording& wording);
