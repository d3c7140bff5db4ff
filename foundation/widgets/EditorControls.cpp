#include "EditorControls.h"

#include "HostedPanels.h"
#include "Shell.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>

QLineEdit* MakeLinkBox(QWidget* parent, const QString& name, const QString& tag, LinkKind kind)
{
    auto* box = BindControl(new QLineEdit(parent), name, tag);
    const QIcon icon = parent->style()->standardIcon(kind == LinkKind::Mail ? QStyle::SP_MessageBoxInformation
                                                                             : QStyle::SP_DirLinkIcon);
    QAction* go = box->addAction(icon, QLineEdit::TrailingPosition);
    go->setObjectName(name + QStringLiteral("Open"));
    QObject::connect(go, &QAction::triggered, box, [box, kind] {
        const QString address = box->text().trimmed();
        if (address.isEmpty())
            return;
        if (kind == LinkKind::Mail)
            SendMailTo(address);
        else
            OpenUrl(address);
    });
    return box;
}

HostedPanel* AddHostedPanelTab(QTabWidget* tabs, const QString& panel, const QString& caption,
                               const QString& objectName)
{
    HostedPanel* hosted = CreatePanel(panel, tabs);
    QWidget* page = hosted;
    if (hosted)
        hosted->setObjectName(objectName);
    else
        page = new QWidget(tabs);
    const int index = tabs->addTab(page, caption);
    tabs->setTabEnabled(index, hosted != nullptr);
    return hosted;
}
