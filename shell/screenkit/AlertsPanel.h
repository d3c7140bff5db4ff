#pragma once
// The panel of the main window's alerts view: the alerts, the database summary and the notes.
// The ledger's alerts panel derives from this and is connected through SetAlertsPanelFactory;
// until then the window shows this plain panel, which has nothing to refresh or store.
#include <QWidget>
#include <functional>

class AlertsPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlertsPanel(QWidget* parent = nullptr);

    // Recomputes and shows the alerts, the summary and the notes.
    virtual void Refresh() {}
    // Writes the notes (the main window's exit).
    virtual void SaveNotes() {}
};

// Makes the panel the main window shows (its objectName must be "ucAlerts"); an empty factory
// returns to the plain panel. Returns the previous factory.
using AlertsPanelFactory = std::function<AlertsPanel*(QWidget* parent)>;
AlertsPanelFactory SetAlertsPanelFactory(AlertsPanelFactory factory);
AlertsPanel* CreateAlertsPanel(QWidget* parent);
