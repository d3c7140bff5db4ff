#include "ScreenRegistry.h"

#include <QHash>

namespace {
QHash<QString, ScreenOpener>& openers()
{
    static QHash<QString, ScreenOpener> table;
    return table;
}
} // namespace

void RegisterScreen(const QString& name, ScreenOpener opener)
{
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
}

QStringList RegisteredScreens()
{
    QStringList names = openers().keys();
    names.sort();
    return names;
}

bool HasScreen(const QString& name)
{
    return openers().contains(name);
}

bool OpenScreen(const QString& name, const QVariantList& args, QObject** opened)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd())
        return false;
    // A copy, so an opener that registers screens itself does not pull the table from under us.
    const ScreenOpener opener = it.value();
    QObject* screen = opener(args);
    if (opened)
        *opened = screen;
    return true;
}

void ClearScreens()
{
    openers().clear();
}
