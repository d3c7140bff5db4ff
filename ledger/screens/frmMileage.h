#pragma once
// The vehicle log: a list of trips over a chosen range of days, filtered by vehicle or building,
// and the fields of the trip chosen in it. Edits are written without asking when another trip is
// shown, a trip is added or copied, and the screen closes.
#include "ScreenBase.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmMileage : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmMileage(QWidget* parent = nullptr);

    // Opened on one trip from elsewhere: selects and shows it; 0 opens the screen as it is.
    void Setup(int IdMileage = 0);
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int CurrentId() const { return m_currentId; }
    int LoadedId() const { return m_loadedId; }
    bool IsDirty() const { return m_dirty; }
    // Add (Copy False) and Copy to New (Copy True).
    void AddEntry(bool Copy);

    static constexpr int HelpContextId = 5160;
    // The report catalogue's form code of the mileage log.
    static constexpr int MileageFormCode = 4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildViewBar();
    QWidget* buildEntryFields();
    void buildMenus();
    void ShowEntry();
    bool SaveEntry();
    // False, after saying which, when a changed reading is no number; nothing is written then.
    bool PendingEditsReadable();
    void EnableEntryFields(bool Enable);
    void LoadList();
    void DeleteEntry();
    void cmdAction_Click(const QString& tag);
    void currentCellChanged();
    void cboDays_Click();
    void cboFilter_Click();
    void cboFilterItem_Click();
    void cmdMiles_Click();
    void setDirty();

    int m_currentId = 0;
    int m_loadedId = 0;
    bool m_dirty = false;
    bool m_loading = false;
    int m_lastDays = -1;
    int m_lastFilter = -1;
    int m_lastFilterItem = -1;

    FlexGrid* m_grd = nullptr;
    QComboBox* m_cboDays = nullptr;
    QComboBox* m_cboFilter = nullptr;
    QComboBox* m_cboFilterItem = nullptr;
    DatePicker* m_dpEntryDate = nullptr;
    QComboBox* m_cboVehicle = nullptr;
    QComboBox* m_cboDestination = nullptr;
    QComboBox* m_cboBuilding = nullptr;
    QLineEdit* m_txtOBegin = nullptr;
    QLineEdit* m_txtOEnd = nullptr;
    QLineEdit* m_txtMileage = nullptr;
    QLineEdit* m_txtPurpose = nullptr;
    QLineEdit* m_txtMeal = nullptr;
    QPushButton* m_cmdAction[6] = {};
    QAction* m_mnuCopy = nullptr;
    QAction* m_mnuDelete = nullptr;
    QAction* m_mnuPrint = nullptr;
};
