#pragma once
// The tabbed related-records panel of the building and unit editor: for a building (28) its
// managers, owners, mortgages and service contracts, for a unit (29) its leases, appliances,
// rooms and contents, one kind per tab. The host sets dbType and Id after it has shown or saved
// its record, and calls Refresh when a notice of a kind the panel lists arrives.
#include "RelatedPanel.h"

class QTabBar;

class RelatedDBm : public RelatedPanel {
    Q_OBJECT
public:
    explicit RelatedDBm(QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // A changed value rebuilds the tabs and reloads the grid; the same value does nothing.
    void SetId(int id);
    int dbType() const { return m_dbType; }
    void SetdbType(int type);
    // Reloads the grid of the current tab.
    void Refresh();

    QTabBar* Tabs() const { return m_tab1; }
    // The record type listed on the current tab.
    int ChildKind() const override { return m_childKind; }

protected:
    int HostId() const override { return m_id; }
    bool CanAdd() const override { return m_dbType != 0 && m_id != 0; }

private:
    void buildTabs();
    void tabChosen(int index);
    void loadGrid();

    QTabBar* m_tab1 = nullptr;
    int m_id = 0;
    int m_dbType = 0;
    int m_childKind = 0;
    bool m_building = false;
};
