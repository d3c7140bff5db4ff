#include "EditorControls.h"

#include "HostedPanels.h"
#include "Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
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

QHBoxLayout* MakeTitleRow(QWidget* body)
{
    auto* title = new QLabel(body);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* row = new QHBoxLayout;
    row->addWidget(title, 1);
    row->addWidget(BindControl(new QCheckBox(QStringLiteral("Hide"), body), QStringLiteral("chkHide"),
                               QStringLiteral("*Hide")));
    return row;
}

void AddLedgerAndFilesTabs(QTabWidget* tabs, const QString& filesHostTag, HostedPanel*& ledger,
                           HostedPanel*& files)
{
    ledger = AddHostedPanelTab(tabs, QStringLiteral("General_Ledger"), QStringLiteral("Ledger"),
                               QStringLiteral("ucLedger"));
    files = AddHostedPanelTab(tabs, QStringLiteral("FileObjects"), QStringLiteral("Files and Pictures"),
                              QStringLiteral("ucFOB"));
    if (files)
        SetTag(files, filesHostTag);
}

void MakeDisplayBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}
