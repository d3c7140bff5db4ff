#pragma once
// The incidents of a tenant as the tenant screen hosts them: the one-grid related-records panel
// listing incidents (newest first), given the tenant as its host.
#include "HostedPanels.h"

class RelatedDBs;

class IncidentsPanel : public HostedPanel {
    Q_OBJECT
public:
    explicit IncidentsPanel(QWidget* parent = nullptr);

    // The tenant (only the id is taken: the panel always lists incidents).
    void SetRecord(int dbType, int id) override;
    void Refresh() override;
    RelatedDBs* List() const { return m_list; }

private:
    RelatedDBs* m_list = nullptr;
};
