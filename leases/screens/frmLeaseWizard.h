#pragma once
// The new-lease wizard: picks or creates the unit (a building of its own with one unit, from an
// address) and the tenant (from a name), takes the basic terms, then writes the lease, posts its
// first charges and its deposits, and can open the lease on its screen. Everything Finish writes
// is one transaction: a failure leaves no building, unit, tenant or lease behind.
#include "WizardFrame.h"

class DatePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmLeaseWizard : public WizardFrame {
    Q_OBJECT
public:
    explicit frmLeaseWizard(QWidget* parent = nullptr);

    // Prepares the wizard for a new lease and shows it modeless.
    void Setup();
    void NotifyUpdate(int dbType, int Action, int Id) override;

    // The lease Finish created (0 before).
    int CreatedLease() const { return m_createdLease; }

protected:
    bool ValidateStep() override;
    bool FinishWizard() override;

private:
    void buildSteps();
    void applyPropertyOption();
    void applyTenantOption();
    void propertyChosen();
    // Writes every row of the new lease; False with why, and nothing left, when one is refused.
    bool CreateLease(int& IdLease, QString& why);
    int CreateUnit(QString& why);
    int CreateTenant(QString& why);

    bool m_goingBack = false;
    int m_createdLease = 0;
    QRadioButton* m_optProperty[2] = {};
    QComboBox* m_cboProperty = nullptr;
    QLineEdit* m_txtAddress = nullptr;
    QLineEdit* m_txtZipCode = nullptr;
    QRadioButton* m_optTenant[2] = {};
    QComboBox* m_cboTenant = nullptr;
    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtFirstName = nullptr;
    DatePicker* m_dpStartDate = nullptr;
    QLineEdit* m_txtTerm = nullptr;
    QComboBox* m_cboTermType = nullptr;
    QLineEdit* m_txtRent = nullptr;
    QLineEdit* m_txtLateFee = nullptr;
    QLineEdit* m_txtLateDays = nullptr;
    QCheckBox* m_chkOpenLease = nullptr;
};
