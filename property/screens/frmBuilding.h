#pragma once
// The building and unit editor: a building (table Building) together with one of its units
// (table Unit). A single-unit building shows its only unit as if the unit's fields were the
// building's; a multi-unit building has a unit selector. The dispatcher opens it for buildings
// (28) and units (29). The window's Tag holds the building id once a stored building is shown.
#include "RecordEditor.h"

#include <QList>

class DatePicker;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class HostedPanel;
class RelatedDBm;

class frmBuilding : public RecordEditor {
    Q_OBJECT
public:
    explicit frmBuilding(QWidget* parent = nullptr);

    // A building id (unit 0), a unit id (building 0), or both 0 for a new building, which copies
    // the building and unit of IdCopyFrom when that is a unit id.
    void Setup(int IdBuilding = 0, int IdUnit = 0, int IdCopyFrom = 0);
    void Setup(int recordId, int parentId) override { Setup(recordId, parentId, 0); }
    // Refills the account, utility and insurance combos, keeping their selections.
    void Load_Combos();
    // Adds a unit to the shown building and shows it ("Add Unit" on a multi-unit building).
    void MakeNewUnit();
    // "Add Unit": asks, converts a single-unit building to a multi-unit one, or adds a unit.
    void AddUnit();

    int IdBuilding() const { return lIdBuilding; }
    int IdUnit() const { return lIdUnit; }
    bool Multi() const { return IsMulti; }
    int RelatedTypeShown() const { return RelatedType; }
    RelatedDBm* RelatedRecords() const { return m_ucRelatedDB; }

protected:
    void NewRecord() override;
    void LoadRecord() override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    bool SaveRecord() override;
    bool OnCommand(const QString& tag) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Window parts (frmBuilding.cpp).
    QWidget* buildTitle();
    QWidget* buildBuildingTab();
    QWidget* buildUnitTab();
    QWidget* buildFinancialTab();
    QWidget* buildServiceTab();
    void buildMenus();
    void buildReportMenus(); // frmBuildingReports.cpp
    QLineEdit* box(QWidget* parent, int index, const QString& tag);
    QCheckBox* check(QWidget* parent, int index, const QString& tag, const QString& caption);
    QComboBox* pickList(QWidget* parent, int index, const QString& tag);
    QComboBox* accountCombo(QWidget* parent, int index, const QString& tag);

    // Record steps (frmBuildingRecord.cpp).
    void CopyFromUnit(int IdCopyFrom);
    bool SaveBuilding(bool MakeMulti);
    bool SaveUnit();
    bool saveRecord(bool MakeMulti);
    bool writeUnit();
    void showCaption(const QString& address);
    void fillUnitSelector();
    bool loadUnitRow(int idUnit);

    // Units and commands (frmBuildingUnits.cpp).
    void ShowUnit(int IdUnit);
    // The ledger and deposits panels take the unit shown and reload.
    void followUnit();
    void unitPicked(int index);
    void tabChanged(int index);
    void CalcEquity();
    void ShowDepreciation();
    void zipLeft();
    void openTaxPage();

    int lIdBuilding = 0;
    int lIdUnit = 0;
    int m_copyFrom = 0;
    bool IsMulti = false;
    int RelatedType = 28;
    int m_lastTab = 0;

    QLabel* m_lblSelUnit = nullptr;
    QComboBox* m_cboSelUnit = nullptr;
    QTabWidget* m_tab1 = nullptr;
    RelatedDBm* m_ucRelatedDB = nullptr;
    HostedPanel* m_ucLedger = nullptr;
    HostedPanel* m_ucFOB = nullptr;
    HostedPanel* m_ucDeposits = nullptr;
    QLineEdit* m_txtAddress = nullptr;
    QLineEdit* m_txtCity = nullptr;
    QLineEdit* m_txtCounty = nullptr;
    QLineEdit* m_txtState = nullptr;
    QLineEdit* m_txtZip = nullptr;
    QLineEdit* m_txtTaxAccount = nullptr;
    QLineEdit* m_txtUnit = nullptr;
    QLineEdit* m_txtMarketValue = nullptr;
    QLineEdit* m_txtEquity = nullptr;
    QLineEdit* m_txtDeprBasis = nullptr;
    QLineEdit* m_txtDeprPeriod = nullptr;
    QComboBox* m_cboPropType = nullptr;
    QComboBox* m_cboUnitStatus = nullptr;
    QComboBox* m_cboHOAFrequency = nullptr;
    QComboBox* m_cboDeprMethod = nullptr;
    QComboBox* m_cboInsurance = nullptr;
    DatePicker* m_dpPurchDate = nullptr;
    QList<QComboBox*> m_cboAccount;
    QList<QComboBox*> m_cboUtility;
};
