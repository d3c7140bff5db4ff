#include "MortgageScreens.h"

#include "Currency.h"
#include "ScreenRegistry.h"
#include "frmDepreciation.h"
#include "frmMortgage.h"
#include "frmMortgageWizard.h"
#include "frmMortgagePayment.h"
#include "frmMtgLog.h"

void RegisterMortgageScreens()
{
    RegisterScreen(QStringLiteral("frmMortgage"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmMortgage;
        screen->Setup(args.value(0).toInt(), args.value(1).toInt());
        return screen;
    });
    // An existing payment opens in a window of its own; a new one in the shared window.
    RegisterScreen(QStringLiteral("frmMortgagePayment"), [](const QVariantList& args) -> QObject* {
        const int idTransaction = args.value(0).toInt();
        auto* screen = idTransaction != 0 ? new frmMortgagePayment : frmMortgagePayment::SharedInstance();
        screen->Setup(idTransaction, args.value(1).toInt(), args.value(2).toBool());
        return screen;
    });
    // The charge editor is modal: it has closed when Setup returns.
    RegisterScreen(QStringLiteral("frmMtgLog"), [](const QVariantList& args) -> QObject* {
        frmMtgLog editor;
        editor.Setup(args.value(0).toInt(), args.value(1).toInt());
        return nullptr;
    });
    RegisterScreen(QStringLiteral("frmMortgageWizard"), [](const QVariantList&) -> QObject* {
        frmMortgageWizard* wizard = frmMortgageWizard::SharedInstance();
        wizard->Setup();
        return wizard;
    });
    RegisterScreen(QStringLiteral("frmDepreciation"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmDepreciation;
        screen->Setup(args.value(0).toString(), args.value(1).toString(), args.value(2).value<Currency>(),
                      args.value(3).toString(), args.value(4).toString(), args.value(5).toDouble());
        return screen;
    });
}
