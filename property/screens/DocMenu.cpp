#include "DocMenu.h"

#include "ControlTags.h"
#include "Database.h"
#include "RecordTypes.h"
#include "Recordset.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

const char* DocFlagFor(int type)
{
    switch (type) {
    case dbType::Account: return "selAccount";
    case dbType::Lease: return "selLease";
    case dbType::Mortgage: return "selMortgage";
    case dbType::Tenant: return "selTenant";
    case dbType::WorkOrder: return "selWO";
    case dbType::Transaction: return "selTransaction";
    case dbType::Mileage: return "selMileage";
    case dbType::Building: return "selBuilding";
    case dbType::Unit: return "selUnit";
    default: return "";
    }
}

void BuildDocMenu(QWidget* frm, int type, std::function<void(int IdDoc)> open)
{
    auto* menu = frm->findChild<QMenu*>(QStringLiteral("mnuDocuments"));
    if (!menu)
        return;
    QAction* first = nullptr;
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("mnuDocItem_0"))
            first = action;
        else if (name.startsWith(QLatin1String("mnuDocItem_")))
            delete action;
    }
    if (!first) {
        first = menu->addAction(QString());
        first->setObjectName(QStringLiteral("mnuDocItem_0"));
    }
    first->setVisible(false);
    QAction* separator = frm->findChild<QAction*>(QStringLiteral("mnuDocSep1"));
    if (separator)
        separator->setVisible(false);
    const QString flag = QLatin1String(DocFlagFor(type));
    if (flag.isEmpty())
        return;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT IdDoc, Description FROM Doc WHERE %1 = 1 ORDER BY Description ASC").arg(flag), {}, true);
    if (!rs || rs->RecordCount() == 0)
        return;
    if (separator)
        separator->setVisible(true);
    for (int n = 1; !rs->IsEOF(); rs->MoveNext(), ++n) {
        auto* item = new QAction(QStringLiteral("&%1. %2").arg(n).arg(rs->field("Description").toString()), menu);
        item->setObjectName(ArrayElementName(QStringLiteral("mnuDocItem"), n));
        const int id = rs->field("IdDoc").toInt();
        SetTag(item, QString::number(id));
        QObject::connect(item, &QAction::triggered, frm, [open, id] {
            if (open)
                open(id);
        });
        menu->addAction(item);
    }
    db_CloseRecordset(rs);
}
