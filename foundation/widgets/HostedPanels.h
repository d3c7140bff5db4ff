#pragma once
// Panels that record screens host for another subsystem's records (the building screen shows the
// lease side's deposit templates and the ledger's transactions; the tenant screen shows property
// contacts). The panel's own library registers how it is made, so a host names the panel without
// linking it, and a tab whose panel is not there stays empty and disabled.
#include <QString>
#include <QWidget>
#include <functional>

class HostedPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The host's record (kind and id; 0 while the host shows a new record). A panel that follows
    // two ids (a building and a unit) takes each by its kind. It does not reload: Refresh does.
    virtual void SetRecord(int dbType, int id) = 0;
    virtual void Refresh() = 0;
    // Change notices the host passes on.
    virtual void NotifyUpdate(int dbType, int Action, int Id)
    {
        Q_UNUSED(dbType);
        Q_UNUSED(Action);
        Q_UNUSED(Id);
    }
};

using PanelFactory = std::function<HostedPanel*(QWidget* parent)>;

// Registers (or, with an empty factory, removes) the maker of a panel name ("Deposits").
void RegisterPanel(const QString& name, PanelFactory factory);
// A new panel of that name, or nullptr when none is registered.
HostedPanel* CreatePanel(const QString& name, QWidget* parent);
