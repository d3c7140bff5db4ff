#pragma once
// The ledger of one owner over a chosen period, as the account, tenant and building screens
// show it: an account's rows signed by side (+ where it receives, - where it pays), a tenant's
// rows, or a building's rows that carry no unit and a unit's rows. Add opens a new transaction
// preset to the owner, Edit opens the row's own screen, Delete removes it.
#include "HostedPanels.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class General_Ledger : public HostedPanel {
    Q_OBJECT
public:
    explicit General_Ledger(QWidget* parent = nullptr);

    // The owner kind: 1 account, 5 tenant, 29 a unit of a building (the building and unit view).
    int dbType() const { return m_dbType; }
    void setDbType(int type);
    // The owner; a changed id reloads.
    int Id() const { return m_id; }
    void setId(int id);
    // The building of the building view; a changed id reloads.
    int IdBuilding() const { return m_idBuilding; }
    void setIdBuilding(int id);

    // Kinds 1 and 5 set the owner, 28 the building and 29 the unit of the building view.
    void SetRecord(int dbType, int id) override;
    void Refresh() override;
    // A change of transactions reloads.
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int SelectedId() const { return m_selectedId; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rowChanged();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    int m_dbType = 0;
    int m_id = 0;
    int m_idBuilding = 0;
    int m_selectedId = 0;
    bool m_loaded = false;

    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QLabel* m_lblView = nullptr;
    QRadioButton* m_optBuilding = nullptr;
    QRadioButton* m_optUnit = nullptr;
    QComboBox* m_cboDays = nullptr;
    FlexGrid* m_grdDb = nullptr;
};
