#include "AboutBox.h"

#include "ModalWindows.h"

#include "ControlTags.h"
#include "ProgramInfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* label(QWidget* parent, const QString& name, const QString& family, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(family);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}
} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral(" About :: Moravex"));
    setModal(true);
    const ProgramInfo info = ProgramInfo::current();

    auto* img =
        label(this, QStringLiteral("img"), QStringLiteral("Times New Roman"), QStringLiteral("Moravex"));
    img->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1f4e79;"));
    img->setWordWrap(false);

    // The program files are lower case on this system; the box names the program as it is called.
    QString module = info.fileName;
    if (!module.isEmpty())
        module[0] = module.at(0).toUpper();
    QLabel* title = label(this, QStringLiteral("lblTitle"), QStringLiteral("Times New Roman"),
                          QStringLiteral("Moravex - %1 Module").arg(module));
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QLabel* progInfo = label(this, QStringLiteral("lblProgInfo"), QStringLiteral("Arial"),
                             info.title + QStringLiteral(" v ") + info.versionText());

    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra"));
    auto* fraLayout = new QVBoxLayout(fra);
    const QString lines[] = {
        QStringLiteral("Sales and licensing: ask the dealer who supplied your copy of Moravex."),
        QStringLiteral("Moravex is the property of its owners. All rights reserved."),
        QStringLiteral(
            "Moravex is comprised of several interlinked applications to streamline your Real Estate "
            "investing business."),
    };
    for (int i = 0; i < 3; ++i)
        fraLayout->addWidget(
            label(fra, ArrayElementName(QStringLiteral("lbl"), i), QStringLiteral("Arial"), lines[i]));

    auto* ok = new QPushButton(QStringLiteral("&Close"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(img);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(progInfo);
    head->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(fra);
    layout->addLayout(buttons);
}

void AboutBox::ShowModal(QWidget* parent)
{
    AboutBox box(parent);
    RunModal(box);
}
