#pragma once
// The appliance editor: one appliance of a unit, where it was bought, what it cost and how it is
// depreciated, with the service contracts that cover it listed below.
#include "UnitInventoryEditor.h"

class RelatedDBs;

class frmAppliance : public UnitInventoryEditor {
    Q_OBJECT
public:
    explicit frmAppliance(QWidget* parent = nullptr);

    RelatedDBs* ServiceContracts() const { return m_ucRelatedDB; }
    // The unit chosen last (the given unit until one is chosen).
    int UnitId() const { return m_unitId; }

    void Setup(int recordId = 0, int parentId = 0) override;

protected:
    void NewRecord() override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    QComboBox* m_cboUnit = nullptr;
    QComboBox* m_cboApplianceType = nullptr;
    QComboBox* m_cboVendor = nullptr;
    QComboBox* m_cboDeprMethod = nullptr;
    RelatedDBs* m_ucRelatedDB = nullptr;
    int m_unitId = 0;
};
