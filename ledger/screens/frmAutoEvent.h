#pragma once
// The automatic event screen: whether and when an event fires (on a calendar, or when a
// transaction is posted for a party under a category) and what it does (post its template
// transaction, write an alert line). A new scheduled event starts its calendar on the day it is
// created.
#include "RecordEditor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class frmAutoEvent : public RecordEditor {
    Q_OBJECT
public:
    explicit frmAutoEvent(QWidget* parent = nullptr);

    static constexpr int HelpId = 5102;

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    QWidget* buildSetup();
    QWidget* buildTransaction();
    QWidget* buildReferences();
    void partyTypeChanged(QComboBox* typeList, QComboBox* partyList);
    void SelectLeaseUnitTenant();
    void cboUnit_Click();

    QTabWidget* m_tab1 = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QRadioButton* m_optEventType[3] = {};
    QComboBox* m_cboEventAction = nullptr;
    QGroupBox* m_fraEventType[3] = {};
    QComboBox* m_cboIntervalType = nullptr;
    QLineEdit* m_txtIntervalPeriod = nullptr;
    QLabel* m_lblLastRun = nullptr;
    QComboBox* m_cboTriggerType = nullptr;
    QComboBox* m_cboTriggerID = nullptr;
    QComboBox* m_cboTriggerTaxCategory = nullptr;
    QComboBox* m_cboFromType = nullptr;
    QComboBox* m_cboFrom = nullptr;
    QComboBox* m_cboToType = nullptr;
    QComboBox* m_cboTo = nullptr;
    QComboBox* m_cboTaxCategory = nullptr;
    QComboBox* m_cboLease = nullptr;
    QComboBox* m_cboTenant = nullptr;
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboUnit = nullptr;
    QComboBox* m_cboMortgage = nullptr;
    QComboBox* m_cboWorkOrder = nullptr;
};
