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
#include "ReportMenus.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"

#include <QAction>
#include <QMenu>

namespace {
bool isUnitItem(const QAction* action)
{
    const QString name = action->objectName();
    return name == QLatin1String("mnuPrintUnit") || name.startsWith(QLatin1String("mnuReportItemU_"));
}
} // namespace

void frmBuilding::buildReportMenus()
{
    if (Reports().runReportFor)
        BuildBuildingReportMenus(this);
    const auto run = [this](QAction* action) {
        const int index = ReportMenuTag(action);
        if (index > 0 && Reports().runReportFor)
            Reports().runReportFor(isUnitItem(action) ? lIdUnit : lIdBuilding, index);
    };
    for (const char* name : {"mnuFile", "mnuReports"}) {
        if (auto* menu = findChild<QMenu*>(QLatin1String(name)))
            connect(menu, &QMenu::triggered, this, run);
    }
    ConnectScreenItem(this, "mnuAllReports", QStringLiteral("frmReports"));
    ConnectScreenItem(this, "mnuDocMgmt", QStringLiteral("frmDocMgmt"));
    // Templates merge with the shown unit (and through it its building).
    BuildDocMenu(this, dbType::Building, [this](int IdDoc) { OpenDoc(dbType::Unit, lIdUnit, IdDoc); });
}
