#include "AlertsPanel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace {
AlertsPanelFactory g_factory;
}

AlertsPanel::AlertsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucAlerts"));
}

AlertsPanelFactory SetAlertsPanelFactory(AlertsPanelFactory factory)
{
    return std::exchange(g_factory, std::move(factory));
}

AlertsPanel* CreateAlertsPanel(QWidget* parent)
{
    if (g_factory) {
        if (AlertsPanel* panel = g_factory(parent)) {
            panel->setObjectName(QStringLiteral("ucAlerts"));
            return panel;
        }
    }
    auto* panel = new AlertsPanel(parent);
    auto* label = new QLabel(QStringLiteral("Summary"), panel);
    label->setObjectName(QStringLiteral("lblSummary"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label);
    return panel;
}
