#pragma once
// The service contract editor: a vendor's service agreement for a building and, optionally, one
// appliance of it, with its term, billing and paid-through date.
#include "RecordEditor.h"

class QComboBox;

class frmSvcContract : public RecordEditor {
    Q_OBJECT
public:
    explicit frmSvcContract(QWidget* parent = nullptr);

    // A new contract starts on the given building and appliance (either may be 0).
    void Setup(int recordId, int idBuilding, int idAppliance);
    void Setup(int recordId = 0, int parentId = 0) override { Setup(recordId, parentId, 0); }

    // Refills the appliances of the chosen building, keeping the chosen appliance when listed.
    void FillAppliances();

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void ShowHelp() override;

private:
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboAppliance = nullptr;
    QComboBox* m_cboVendor = nullptr;
    QComboBox* m_cboBillType = nullptr;
    QComboBox* m_cboTermType[2] = {nullptr, nullptr};
    int m_idAppliance = 0;
};
