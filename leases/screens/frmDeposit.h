#pragma once
// The deposit template dialog: one template's description and amount, its scope (global, a
// building or a unit) fixed by where it was added from. Modal; saving writes the row and tells
// the open screens.
#include "RecordDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmDeposit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmDeposit(QWidget* parent = nullptr);

    // Prepares the dialog on a template (IdDeposit not 0) or on a new one of the scope given by
    // IdBuilding or IdUnit (global when both are 0), then shows it modal until it closes.
    void Setup(int IdDeposit = 0, int IdBuilding = 0, int IdUnit = 0);
    // The template the dialog shows; 0 for a new one not yet saved.
    int IdDeposit() const { return m_idDeposit; }

    static constexpr int HelpContextId = 4104;

private:
    void prepare(int IdDeposit, int IdBuilding, int IdUnit);
    // Writes the template; False (with the reason told) when it could not be written.
    bool SaveRecord() override;

    int m_idDeposit = 0;
    bool m_missing = false; // opened on a template another screen deleted
    QLineEdit* m_txtItemDescription = nullptr;
    QLineEdit* m_txtAmount = nullptr;
    QCheckBox* m_chkIsGlobal = nullptr;
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboUnit = nullptr;
};
