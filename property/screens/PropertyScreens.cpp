#include "PropertyScreens.h"

#include "Contacts.h"
#include "DocMenu.h"
#include "DocMerge.h"
#include "RecordEditor.h"
#include "RecordReportMenu.h"
#include "FileObjects.h"
#include "HostedPanels.h"
#include "IncidentsPanel.h"
#include "ScreenRegistry.h"
#include "frmAppliance.h"
#include "frmBuilding.h"
#include "frmContent.h"
#include "frmDocMgmt.h"
#include "frmIncident.h"
#include "frmManagerLink.h"
#include "frmOwnerLink.h"
#include "frmRoom.h"
#include "frmSvcContract.h"
#include "frmWoItem.h"
#include "frmWorkOrder.h"

#include <QAction>

namespace {
// The editors whose Setup takes the record id and a parent id.
template <class Screen> QObject* openEditor(const QVariantList& args)
{
    auto* screen = new Screen;
    screen->Setup(args.value(0).toInt(), args.value(1).toInt());
    return screen;
}
} // namespace

void ConnectPropertyScreens()
{
    RegisterScreen(QStringLiteral("frmBuilding"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmBuilding;
        screen->Setup(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
        return screen;
    });
    RegisterScreen(QStringLiteral("frmSvcContract"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmSvcContract;
        screen->Setup(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
        return screen;
    });
    RegisterScreen(QStringLiteral("frmOwnerLink"), openEditor<frmOwnerLink>);
    RegisterScreen(QStringLiteral("frmManagerLink"), openEditor<frmManagerLink>);
    RegisterScreen(QStringLiteral("frmRoom"), openEditor<frmRoom>);
    RegisterScreen(QStringLiteral("frmAppliance"), openEditor<frmAppliance>);
    RegisterScreen(QStringLiteral("frmContent"), openEditor<frmContent>);
    RegisterScreen(QStringLiteral("frmWorkOrder"), openEditor<frmWorkOrder>);
    RegisterScreen(QStringLiteral("frmWoItem"), openEditor<frmWoItem>);
    RegisterScreen(QStringLiteral("frmIncident"), openEditor<frmIncident>);
    SetDocumentsMenuBuilder([](QWidget* screen, int type, std::function<int()> recordId) {
        // The screens that open the template manager themselves keep their own connection.
        if (auto* manage = screen->findChild<QAction*>(QStringLiteral("mnuDocMgmt")); manage && !manage->isEnabled())
            ConnectScreenItem(screen, "mnuDocMgmt", QStringLiteral("frmDocMgmt"));
        BuildDocMenu(screen, type, [type, recordId](int IdDoc) { OpenDoc(type, recordId(), IdDoc); });
    });
    RegisterScreen(QStringLiteral("frmDocMgmt"), SingleWindowOpener<frmDocMgmt>([](frmDocMgmt*) {}));
    RegisterPanel(QStringLiteral("FileObjects"), [](QWidget* parent) -> HostedPanel* { return new FileObjects(parent); });
    RegisterPanel(QStringLiteral("Contacts"), [](QWidget* parent) -> HostedPanel* { return new Contacts(parent); });
    RegisterPanel(QStringLiteral("Incidents"), [](QWidget* parent) -> HostedPanel* { return new IncidentsPanel(parent); });
}
