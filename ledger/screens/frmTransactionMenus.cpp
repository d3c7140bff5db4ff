// The transaction screen's print, receipt and report menus: the printable report of form
// TRANSACTION behind Print Record, its receipts under File and its reports under Reports, each
// run for the transaction shown. Without the report viewer, or the report list screen, their
// items stay disabled.
#include "frmTransaction.h"

#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kTransactionForm = 7;
} // namespace

void frmTransaction::buildReportMenus()
{
    const bool canRun = bool(Reports().runReportFor);
    const auto runner = [this](int index) {
        return [this, index] {
            if (Reports().runReportFor)
                Reports().runReportFor(RecordId(), index);
        };
    };
    if (auto* print = findChild<QAction*>(QStringLiteral("mnuPrint"))) {
        const int index = FindPrintableReport(kTransactionForm);
        print->setProperty("Tag", index);
        print->setEnabled(canRun && index > 0);
        connect(print, &QAction::triggered, this, runner(index));
    }
    auto* file = findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* reports = findChild<QMenu*>(QStringLiteral("mnuReports"));
    auto* printSep = findChild<QAction*>(QStringLiteral("mnuPrintSep"));
    int receipts = 0, items = 0;
    for (int index = 1; file && reports && printSep && index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (!entry || entry->FormCode != kTransactionForm)
            continue;
        const bool receipt = entry->Kind == ReportKind::Receipt;
        if (!receipt && entry->Kind != ReportKind::Report)
            continue;
        int& n = receipt ? receipts : items;
        auto* item = new QAction(QStringLiteral("(&%1) %2").arg(n + 1).arg(entry->Description), this);
        item->setObjectName(QStringLiteral("%1_%2").arg(receipt ? "mnuReceiptItem" : "mnuReportItem").arg(n));
        item->setProperty("Tag", index);
        item->setEnabled(canRun);
        connect(item, &QAction::triggered, this, runner(index));
        if (receipt)
            file->insertAction(printSep, item);
        else
            reports->addAction(item);
        ++n;
    }
    if (auto* all = findChild<QAction*>(QStringLiteral("mnuAllReports"))) {
        all->setEnabled(HasScreen(QStringLiteral("frmReports")));
        connect(all, &QAction::triggered, this, [] { OpenScreen(QStringLiteral("frmReports")); });
    }
}
