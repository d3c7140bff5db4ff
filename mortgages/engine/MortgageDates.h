#pragma once
// Dates of the mortgage engine: due-date texts in month/day/year form, read back and compared by
// calendar month.
#include <QDate>
#include <QString>

namespace MortgageDates {

// A month/day/year text ("3/01/2026 ", "03/01/2026", "3-1-2026", two-digit years too), blanks
// around it ignored; an invalid QDate when it holds no date.
QDate readDate(const QString& text);

// Month/day/year without leading zeros and a four-digit year, blank padded to 10 characters
// ("4/1/2026  ").
QString dueDateText(const QDate& day);

// A due date stepped on month by month as QDate::addMonths steps it (a day past the end of the new
// month becomes its last day and stays there), without a calendar lookup per step: a schedule
// steps and writes one for each of its periods.
struct DueDay {
    explicit DueDay(const QDate& day);
    void nextMonth();
    QString text() const; // as dueDateText
    int year = 0;
    int month = 0;
    int day = 0;
};

// Text cut or blank padded to exactly 10 characters.
QString tenCharacters(const QString& text);

// Calendar-month boundaries from a to b; days are ignored.
int monthsBetween(const QDate& a, const QDate& b);

// The zero date of the stored forms, 30 December 1899.
QDate zeroDate();

} // namespace MortgageDates
