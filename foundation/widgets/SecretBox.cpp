#include "SecretBox.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

QAction* MakeSecretBox(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    auto* reveal = box->addAction(box->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  QLineEdit::TrailingPosition);
    reveal->setObjectName(box->objectName() + QStringLiteral("Reveal"));
    reveal->setCheckable(true);
    reveal->setToolTip(QStringLiteral("Show the text"));
    QObject::connect(reveal, &QAction::toggled, box, [box, reveal](bool shown) {
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setToolTip(shown ? QStringLiteral("Hide the text") : QStringLiteral("Show the text"));
    });
    return reveal;
}

bool IsSecretRevealed(const QLineEdit* box)
{
    return box->echoMode() == QLineEdit::Normal;
}
