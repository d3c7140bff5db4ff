#include "CommandRow.h"

#include "ControlTags.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* MakeCommandRow(QWidget* owner, std::initializer_list<CommandButton> buttons,
                            const std::function<void(const QString& tag)>& run)
{
    auto* row = new QHBoxLayout;
    int index = 0;
    for (const CommandButton& button : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(button.caption), owner);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        const QString tag = QString::fromLatin1(button.tag);
        SetTag(b, tag);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, owner, [run, tag] { run(tag); });
        if (index == 1)
            row->addStretch(1);
        row->addWidget(b);
        ++index;
    }
    return row;
}
