// The building editor's report and document menus: the reports of form BUILDING run for the
// building, those of form UNIT for the unit shown, and each form's printable report behind its
// print item. Without the report viewer, or the report list or document manager screens, their
// items stay disabled.
#include "frmBuilding.h"

#include "DocMenu.h"
#include "DocMerge.h"
#include "RecordTypes.h"

#include "ReportCatalog.h"
#include "RecordReportMenu.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kBuildingForm = 2;
constexpr int kUnitForm = 8;
} // namespace

void frmBuilding::buildReportMenus()
{
    const bool canRun = bool(Reports().runReportFor);
    const auto run = [this](bool unit, int index) {
        if (Reports().runReportFor)
            Reports().runReportFor(unit ? lIdUnit : lIdBuilding, index);
    };
    const struct {
        const char* print;
        int form;
        bool unit;
    } prints[] = {{"mnuPrintBuilding", kBuildingForm, false}, {"mnuPrintUnit", kUnitForm, true}};
    for (const auto& p : prints) {
        auto* item = findChild<QAction*>(QLatin1String(p.print));
        if (!item)
            continue;
        const int index = FindPrintableReport(p.form);
        item->setProperty("Tag", index);
        item->setEnabled(canRun && index > 0);
        connect(item, &QAction::triggered, this, [run, p, item] { run(p.unit, item->property("Tag").toInt()); });
    }

    auto* menu = findChild<QMenu*>(QStringLiteral("mnuReports"));
    auto* sepB = findChild<QAction*>(QStringLiteral("mnuReportSepB"));
    auto* sepU = findChild<QAction*>(QStringLiteral("mnuReportSepU"));
    if (!menu || !sepB || !sepU)
        return;
    int building = 0, unit = 0;
    for (int index = 1; index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (!entry || entry->Kind != ReportKind::Report ||
            (entry->FormCode != kBuildingForm && entry->FormCode != kUnitForm))
            continue;
        const bool forUnit = entry->FormCode == kUnitForm;
        int& n = forUnit ? unit : building;
        ++n;
        auto* item = new QAction(QStringLiteral("(&%1) %2 %3")
                                     .arg(n)
                                     .arg(forUnit ? QStringLiteral("[Selected Unit]") : QStringLiteral("[Building]"),
                                          entry->Description),
                                 menu);
        item->setObjectName(QStringLiteral("%1_%2").arg(forUnit ? "mnuReportItemU" : "mnuReportItemB").arg(n - 1));
        item->setProperty("Tag", index);
        item->setEnabled(canRun);
        connect(item, &QAction::triggered, this, [run, forUnit, index] { run(forUnit, index); });
        // Building reports stand between the two separators, unit reports after the second.
        if (forUnit)
            menu->addAction(item);
        else
            menu->insertAction(sepU, item);
    }
    sepB->setVisible(building > 0);
    sepU->setVisible(unit > 0);

    ConnectScreenItem(this, "mnuAllReports", QStringLiteral("frmReports"));
    ConnectScreenItem(this, "mnuDocMgmt", QStringLiteral("frmDocMgmt"));
    // Templates merge with the shown unit (and through it its building).
    BuildDocMenu(this, dbType::Building, [this](int IdDoc) { OpenDoc(dbType::Unit, lIdUnit, IdDoc); });
}
