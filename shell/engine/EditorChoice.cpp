#include "EditorChoice.h"

#include "RecordTypes.h"
#include "TransactionRecord.h"

namespace {
EditorTarget target(const QString& screen, QVariantList args)
{
    return {screen, std::move(args)};
}

// frmTransaction.Setup takes the copy-from id as its sixteenth argument; the fourteen between
// are left to the screen.
EditorTarget transactionScreen(int Id, int IdCopyFrom)
{
    QVariantList args;
    args << Id;
    for (int i = 0; i < 14; ++i)
        args << QVariant();
    args << IdCopyFrom;
    return target(QStringLiteral("frmTransaction"), args);
}
} // namespace

EditorTarget ChooseRecordEditor(int code, int Id, int IdParent, int IdCopyFrom, int Extra)
{
    using namespace dbType;
    switch (code) {
    case Account:
        return target(QStringLiteral("frmAccount"), {Id});
    case Lease:
        // A new lease added from a unit starts on that unit.
        return target(QStringLiteral("frmLease"), {Id, IdParent});
    case Mortgage:
        return target(QStringLiteral("frmMortgage"), {Id, IdParent});
    case Tenant:
        return target(QStringLiteral("frmTenant"), {Id});
    case WorkOrder:
        return target(QStringLiteral("frmWorkOrder"), {Id});
    case Incident:
        return target(QStringLiteral("frmIncident"), {Id, IdParent});
    case Appliance:
        return target(QStringLiteral("frmAppliance"), {Id, IdParent});
    case Room:
        return target(QStringLiteral("frmRoom"), {Id, IdParent});
    case Transaction:
        switch (TransactionEditorForId(Id)) {
        case TransactionEditor::RentPayment:
            return target(QStringLiteral("frmRentPayment"), {Id, 0});
        case TransactionEditor::MortgagePayment:
            return target(QStringLiteral("frmMortgagePayment"), {Id, 0});
        case TransactionEditor::TransactionScreen:
            break;
        }
        return transactionScreen(Id, IdCopyFrom);
    case Mileage:
        return target(QStringLiteral("frmMileage"), {Id});
    case Owner:
        return target(QStringLiteral("frmOwnerLink"), {Id, IdParent});
    case Manager:
        return target(QStringLiteral("frmManagerLink"), {Id, IdParent});
    case AutoEvent:
        return target(QStringLiteral("frmAutoEvent"), {Id});
    case Content:
        return target(QStringLiteral("frmContent"), {Id, IdParent});
    case ServiceContract:
        return target(QStringLiteral("frmSvcContract"), {Id, IdParent, Extra});
    case MortgageLog:
        return target(QStringLiteral("frmMtgLog"), {Id, IdParent});
    case WorkOrderHistory:
        return target(QStringLiteral("frmWoItem"), {Id, IdParent});
    case Building:
        return target(QStringLiteral("frmBuilding"), {Id, 0});
    case Unit:
        return target(QStringLiteral("frmBuilding"), {0, Id, IdCopyFrom});
    case RentLog:
        return target(QStringLiteral("frmRentLog"), {Id, IdParent, Extra});
    case AccountOwner:
    case AccountManager:
    case AccountVendor:
    case AccountBank: // the bank kind opens like its neighbours, preset to "Bank"
    case AccountInsurance:
    case AccountMortgagee:
    case AccountUtility:
        return target(QStringLiteral("frmAccount"), {Id, accountTypeForCode(code)});
    default:
        return {};
    }
}

QString EditorScreenForCode(int code)
{
    if (code == dbType::Transaction)
        return QStringLiteral("frmTransaction");
    return ChooseRecordEditor(code, 0, 0, 0, 0).screen;
}
