#pragma once
// The new-mortgage wizard: the lender, the original terms, further details and the current values
// of a loan, one page at a time, then the loan created at Finish (with a new lender account when
// asked for) and, when ticked, opened on the mortgage screen. Moving forward checks the page left.
#include "WizardFrame.h"

class DatePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmMortgageWizard : public WizardFrame {
    Q_OBJECT
public:
    explicit frmMortgageWizard(QWidget* parent = nullptr);

    // Every page to its defaults and the first page (the lender option and the lender chosen stay
    // as they were); shows the window, or starts it again where it stands.
    void Setup();
    void NotifyUpdate(int, int, int) override {}

    static frmMortgageWizard* SharedInstance();
    // The loan made by the last Finish; 0 before.
    int CreatedId() const { return m_createdId; }

    static constexpr int HelpContextId = 4330;

protected:
    bool ValidateStep() override;
    bool FinishWizard() override;
    void ShowStep(int step) override;

private:
    QWidget* page(int step, const QString& heading);
    QLineEdit* box(QWidget* parent, const QString& name, const QString& tag, int maxLength);
    void lenderOption(int index);
    void computePayment();

    bool m_isARM = false;
    int m_createdId = 0;
    QRadioButton* m_optAccount[2] = {};
    QComboBox* m_cboAccount = nullptr;
    QLineEdit* m_txtAccount = nullptr;
    QLineEdit* m_txtOrigTerm = nullptr;
    QLineEdit* m_txtOrigPV = nullptr;
    QLineEdit* m_txtOrigInt = nullptr;
    QLineEdit* m_txtOrigPmt = nullptr;
    QRadioButton* m_optIntOnly[2] = {};
    QRadioButton* m_optARM[2] = {};
    QLineEdit* m_txtLoanNumber = nullptr;
    DatePicker* m_dpFirstDue = nullptr;
    DatePicker* m_dpNextDue = nullptr;
    QLineEdit* m_txtCurrPV = nullptr;
    QLineEdit* m_txtCurrInt = nullptr;
    QCheckBox* m_chkOpenMtg = nullptr;
};
