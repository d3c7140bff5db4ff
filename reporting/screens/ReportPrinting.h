#pragma once
// Printing a laid-out document through the system's printers, the print and page set-up dialogs
// (replaceable, so tests never block on one), and the names the exports suggest.
#include "PageDocument.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

struct ReportPrintDialogs {
    // The print dialog on the printer; true when the user confirmed it.
    std::function<bool(QPrinter& printer, QWidget* owner)> print;
    // The page set-up dialog on the printer; true when the user confirmed it.
    std::function<bool(QPrinter& printer, QWidget* owner)> pageSetup;
};

// Installs the dialogs and returns the previous ones; empty functions use the Qt dialogs, which
// are refused (as cancelled) on a platform where nobody can answer them.
ReportPrintDialogs SetReportPrintDialogs(ReportPrintDialogs dialogs);
bool ShowPrintDialog(QPrinter& printer, QWidget* owner);
bool ShowPageSetupDialog(QPrinter& printer, QWidget* owner);

// A new printer, in a clean state, with the choices made on `from` (printer or file, copies,
// collation, sides, colour, page range, paper and margins). A printer whose print failed to
// begin refuses every later change, so each print is made on one of these.
std::unique_ptr<QPrinter> FreshPrinter(const QPrinter& from);
// What the message of a failed print says went wrong on the printer: that no printer is set up,
// the file that could not be written, or the printer that refused. `what` is "report" or "page".
QString PrintFailureText(const QPrinter& printer, const QString& what);

// Gives the printer the document's paper and orientation, printing from the paper's corner.
void PreparePrinter(QPrinter& printer, const PageDocument& document);
// Prints pages first to last (from 1; clipped to the document). False when printing cannot begin.
bool PrintDocumentPages(QPrinter& printer, const PageDocument& document, int firstPage, int lastPage);

// base + n written with four digits + "." + ext for the first n from 1 whose file does not exist;
// base + "10000." + ext when 1 to 9999 all exist.
QString NextFreeFileName(const QString& base, const QString& ext);
