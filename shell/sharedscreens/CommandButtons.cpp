#include "CommandButtons.h"

#include "ControlTags.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* MakeCommandBar(QWidget* window, std::initializer_list<CommandCaption> commands, bool helpApart,
                            const std::function<void(const QString& tag)>& run, QList<QPushButton*>* buttons)
{
    auto* bar = new QHBoxLayout;
    int index = 0;
    for (const CommandCaption& c : commands) {
        auto* button = new QPushButton(c.caption, window);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        SetTag(button, c.tag);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, window, [run, tag = c.tag] { run(tag); });
        bar->addWidget(button);
        if (helpApart && index == 0)
            bar->addStretch(1);
        buttons->append(button);
        ++index;
    }
    if (!helpApart)
        bar->addStretch(1);
    return bar;
}
