#include "ReportPrinting.h"

#include "DesktopServices.h"
#include "PagePainter.h"
#include "PageUnits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

std::unique_ptr<QPrinter> FreshPrinter(const QPrinter& from)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(from.printerName());
    printer->setOutputFileName(from.outputFileName());
    printer->setCopyCount(from.copyCount());
    printer->setCollateCopies(from.collateCopies());
    printer->setDuplex(from.duplex());
    printer->setColorMode(from.colorMode());
    printer->setFullPage(from.fullPage());
    printer->setPageLayout(from.pageLayout());
    printer->setPrintRange(from.printRange());
    printer->setFromTo(from.fromPage(), from.toPage());
    printer->setDocName(from.docName());
    return printer;
}

QString PrintFailureText(const QPrinter& printer, const QString& what)
{
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        QString text = QStringLiteral("The %1 could not be written to the file %2.").arg(what, file);
        const QFileInfo info(file);
        if (!info.absoluteDir().exists())
            text += QStringLiteral("\n\nThe folder %1 does not exist.").arg(info.absolutePath());
        else if (info.exists() && !info.isWritable())
            text += QStringLiteral("\n\nThe file cannot be changed.");
        return text;
    }
    if (printer.printerName().isEmpty())
        return QStringLiteral("The %1 could not be printed: no printer is set up.\n\n"
                              "Set up a printer, or print to a PDF file from the Print dialog.")
            .arg(what);
    return QStringLiteral("The %1 could not be printed on %2.").arg(what, printer.printerName());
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
