#pragma once
// The work-order editor: a repair or service job on a unit (where, whose, who asked, its status
// and dates, and the engaged vendor's people and money), its dated history and its linked files.
#include "RecordEditor.h"

class HostedPanel;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class RelatedDBs;

class frmWorkOrder : public RecordEditor {
    Q_OBJECT
public:
    explicit frmWorkOrder(QWidget* parent = nullptr);

    RelatedDBs* History() const { return m_ucHistory; }

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    // Refills the rooms, appliances and owners for the chosen unit.
    void unitChosen();
    // The vendor's people and money can be typed only while a vendor is chosen.
    void vendorChosen();

    QTabWidget* m_tab1 = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QComboBox* m_cboIdUnit = nullptr;
    QComboBox* m_cboIdRoom = nullptr;
    QComboBox* m_cboIdAppliance = nullptr;
    QComboBox* m_cboIdOwner = nullptr;
    QComboBox* m_cboInitiator = nullptr;
    QComboBox* m_cboStatus = nullptr;
    QComboBox* m_cboIdVendor = nullptr;
    QGroupBox* m_fraVendor = nullptr;
    RelatedDBs* m_ucHistory = nullptr;
    HostedPanel* m_ucFOB = nullptr;
    int m_idAppliance = 0;
    int m_idRoom = 0;
    int m_idOwner = 0;
};
