#pragma once
// The owner link editor: which "Building Owner" account owns what share of a building, and
// whether it is the building's primary owner. After a save it tells the user when the shares of
// the building do not add up to 100 percent, and keeps one primary owner per building.
#include "RecordEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmOwnerLink : public RecordEditor {
    Q_OBJECT
public:
    explicit frmOwnerLink(QWidget* parent = nullptr);

    // The rules on all links of the building, run after every save.
    void CheckOwnership();

protected:
    void NewRecord() override;
    void CheckRecord(QStringList& errors) override;
    bool SaveRecord() override;
    QString Description(const Recordset& rs) const override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void ShowHelp() override;

private:
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboOwner = nullptr;
    QLineEdit* m_txtPctOwned = nullptr;
    QCheckBox* m_chkIsPrimary = nullptr;
};
