#pragma once
// The deposit templates of a building and its unit, as the building screen shows them: all of
// them, or the global, the building's or the unit's alone, with Add, Edit and Delete.
#include "HostedPanels.h"

class FlexGrid;
class QPushButton;
class QTabBar;

class Deposits : public HostedPanel {
    Q_OBJECT
public:
    enum Mode { All = 1, Global = 2, Building = 3, Unit = 4 };

    explicit Deposits(QWidget* parent = nullptr);

    int IdBuilding() const { return m_idBuilding; }
    void SetIdBuilding(int id);
    int IdUnit() const { return m_idUnit; }
    void SetIdUnit(int id);
    // Kind 28 sets the building, 29 the unit.
    void SetRecord(int dbType, int id) override;
    void Refresh() override;
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int SelectedDeposit() const { return m_idDeposit; }

private:
    void LoadList();
    void RefreshTabs();
    void tab1_Click(int index);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void rowChanged();

    int m_idBuilding = 0;
    int m_idUnit = 0;
    int m_idDeposit = 0;
    int m_mode = All;
    FlexGrid* m_grd = nullptr;
    QTabBar* m_tab1 = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDelete = nullptr;
};
