#include "RecordReportMenu.h"

#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void ConnectScreenItem(QWidget* screen, const char* item, const QString& name)
{
    if (auto* action = screen->findChild<QAction*>(QLatin1String(item))) {
        action->setEnabled(HasScreen(name));
        QObject::connect(action, &QAction::triggered, screen, [name] { OpenScreen(name); });
    }
}

void BuildRecordReportMenu(QWidget* screen, int formCode, std::function<int()> recordId)
{
    const bool canRun = bool(Reports().runReportFor);
    const auto run = [recordId](int index) {
        if (Reports().runReportFor)
            Reports().runReportFor(recordId(), index);
    };
    if (auto* print = screen->findChild<QAction*>(QStringLiteral("mnuPrint"))) {
        const int index = FindPrintableReport(formCode);
        print->setProperty("Tag", index);
        print->setEnabled(canRun && index > 0);
        QObject::connect(print, &QAction::triggered, screen, [run, print] { run(print->property("Tag").toInt()); });
    }
    if (auto* menu = screen->findChild<QMenu*>(QStringLiteral("mnuReports"))) {
        int n = 0;
        for (int index = 1; index <= ReportCount; ++index) {
            const ReportCatalogEntry* entry = ReportCatalogAt(index);
            if (!entry || entry->Kind != ReportKind::Report || entry->FormCode != formCode)
                continue;
            auto* item = new QAction(QStringLiteral("(&%1) %2").arg(n + 1).arg(entry->Description), menu);
            item->setObjectName(QStringLiteral("mnuReportItem_%1").arg(n++));
            item->setProperty("Tag", index);
            item->setEnabled(canRun);
            QObject::connect(item, &QAction::triggered, screen, [run, index] { run(index); });
            menu->addAction(item);
        }
        if (auto* sep = screen->findChild<QAction*>(QStringLiteral("mnuReportSep")))
            sep->setVisible(n > 0);
    }
    ConnectScreenItem(screen, "mnuAllReports", QStringLiteral("frmReports"));
    ConnectScreenItem(screen, "mnuDocMgmt", QStringLiteral("frmDocMgmt"));
}
