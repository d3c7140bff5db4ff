#include "SecretFields.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

void MaskSecretBoxes(const QList<QLineEdit*>& boxes, QAbstractButton* reveal)
{
    const auto apply = [boxes](bool shown) {
        for (QLineEdit* box : boxes)
            box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    };
    reveal->setCheckable(true);
    apply(reveal->isChecked());
    QObject::connect(reveal, &QAbstractButton::toggled, reveal, apply);
}
