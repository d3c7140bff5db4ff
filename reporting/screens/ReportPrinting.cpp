#include "ReportPrinting.h"

#include "DesktopServices.h"
#include "PagePainter.h"
#include "PageUnits.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
ReportPrintDialogs& installed()
{
    static ReportPrintDialogs dialogs;
    return dialogs;
}

template <typename Dialog>
bool askOn(const std::function<bool(QPrinter&, QWidget*)>& replacement, QPrinter& printer, QWidget* owner)
{
    if (replacement)
        return replacement(printer, owner);
    if (ModalWaitsImpossible())
        return false;
    Dialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

ReportPrintDialogs SetReportPrintDialogs(ReportPrintDialogs dialogs)
{
    ReportPrintDialogs previous = installed();
    installed() = std::move(dialogs);
    return previous;
}

bool ShowPrintDialog(QPrinter& printer, QWidget* owner)
{
    return askOn<QPrintDialog>(installed().print, printer, owner);
}

bool ShowPageSetupDialog(QPrinter& printer, QWidget* owner)
{
    return askOn<QPageSetupDialog>(installed().pageSetup, printer, owner);
}

void PreparePrinter(QPrinter& printer, const PageDocument& document)
{
    const QSizeF page = document.PageSize / TwipsPerPoint;
    const bool landscape = page.width() > page.height();
    const QSizeF portrait(qMin(page.width(), page.height()), qMax(page.width(), page.height()));
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    printer.setDocName(document.DocName);
}

bool PrintDocumentPages(QPrinter& printer, const PageDocument& document, int firstPage, int lastPage)
{
    if (document.PageCount() < 1)
        return true;
    return PaintDocument(printer, document, qMax(1, firstPage), qMin(lastPage, document.PageCount()));
}

QString NextFreeFileName(const QString& base, const QString& ext)
{
    for (int n = 1; n <= 9999; ++n) {
        const QString name = base + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + '.' + ext;
        if (!QFile::exists(name))
            return name;
    }
    return base + QStringLiteral("10000.") + ext;
}
