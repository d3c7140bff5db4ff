#include "ControlTags.h"

#include <QObject>
#include <QVariant>

QString Tag(const QObject* control)
{
    return control ? control->property("Tag").toString() : QString();
}

void SetTag(QObject* control, const QString& tag)
{
    if (control)
        control->setProperty("Tag", tag);
}

namespace {
// Position of the "_" that starts a numeric array suffix, or -1.
qsizetype indexSeparator(const QString& name)
{
    const qsizetype at = name.lastIndexOf(u'_');
    if (at <= 0 || at == name.size() - 1)
        return -1;
    for (qsizetype i = at + 1; i < name.size(); ++i) {
        if (!name.at(i).isDigit())
            return -1;
    }
    return at;
}
} // namespace

int ControlIndex(const QObject* control)
{
    if (!control)
        return -1;
    const QVariant index = control->property("Index");
    if (index.isValid()) {
        bool ok = false;
        const int value = index.toInt(&ok);
        if (ok)
            return value;
    }
    const QString name = control->objectName();
    const qsizetype at = indexSeparator(name);
    return at < 0 ? -1 : name.mid(at + 1).toInt();
}

QString ControlArrayName(const QObject* control)
{
    if (!control)
        return QString();
    const QString name = control->objectName();
    const qsizetype at = indexSeparator(name);
    return at < 0 ? name : name.left(at);
}

QString ArrayElementName(const QString& name, int index)
{
    return name + u'_' + QString::number(index);
}
