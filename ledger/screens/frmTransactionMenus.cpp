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

void frmTransaction::buildReportMenus()
{
    // Print Record, the receipts and the reports of form TRANSACTION come from the editor base,
    // which runs them for the transaction shown.
}
