#include "MortgageScreens.h"

#include "ScreenRegistry.h"
#include "frmMortgage.h"

void RegisterMortgageScreens()
{
    RegisterScreen(QStringLiteral("frmMortgage"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmMortgage;
        screen->Setup(args.value(0).toInt(), args.value(1).toInt());
        return screen;
    });
}
