#include "HostedPanels.h"

#include <QHash>

namespace {
QHash<QString, PanelFactory>& factories()
{
    static QHash<QString, PanelFactory> all;
    return all;
}
} // namespace

void RegisterPanel(const QString& name, PanelFactory factory)
{
    if (factory)
        factories().insert(name, std::move(factory));
    else
        factories().remove(name);
}

HostedPanel* CreatePanel(const QString& name, QWidget* parent)
{
    const auto it = factories().constFind(name);
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}
