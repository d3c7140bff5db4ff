#include "PropertyScreens.h"

#include "ScreenRegistry.h"
#include "frmBuilding.h"
#include "frmManagerLink.h"
#include "frmOwnerLink.h"

namespace {
template <class Screen> QObject* openLinkEditor(const QVariantList& args)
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
    RegisterScreen(QStringLiteral("frmOwnerLink"), openLinkEditor<frmOwnerLink>);
    RegisterScreen(QStringLiteral("frmManagerLink"), openLinkEditor<frmManagerLink>);
}
