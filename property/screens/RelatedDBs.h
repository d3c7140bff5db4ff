#pragma once
// The one-grid related-records panel: the incidents of a tenant (7), the history items of a work
// order (25) or the service contracts of an appliance (22). dbType is the kind of the rows
// listed, Id the host record's; Add opens a new child with the host as its parent.
#include "RelatedPanel.h"

#include <QList>

class RelatedDBs : public RelatedPanel {
    Q_OBJECT
public:
    explicit RelatedDBs(QWidget* parent = nullptr);

    void Refresh();
    int Id() const { return m_id; }
    // A changed value enables Add for a stored host (id 1 or more) and reloads the grid.
    void SetId(int id);
    int dbType() const { return m_dbType; }
    // Stores the kind and reloads the grid, changed or not.
    void SetdbType(int type);

    int ChildKind() const override { return m_dbType; }
    // A service contract added for an appliance starts on the appliance and its building.
    void AddRecord() override;

protected:
    int HostId() const override { return m_id; }
    bool CanAdd() const override { return m_id >= 1; }

private:
    void shareColumns();

    int m_id = 0;
    int m_dbType = 0;
    QList<double> m_share;
};
