#pragma once
// The mortgage payment screen: the unpaid charges of a loan (or the charges an existing payment
// settled), ticked to say what the payment covers, with the paying and receiving accounts. Base
// instalments are ticked oldest first. Submit hands the payment to SubmitPayment, which writes it
// whole or not at all, and closes the window; the charge commands change the ledger at once
// through the charge editor and the deletion.
#include "MortgagePayment.h"
#include "ScreenBase.h"

#include <QWidget>

class DatePicker;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMortgagePayment : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmMortgagePayment(QWidget* parent = nullptr);

    // IdTransaction not 0 opens that payment (IdMortgage is then ignored); otherwise a new payment
    // of loan IdMortgage, with the posting run afterwards when UpdateMortgage is set.
    void Setup(int IdTransaction, int IdMortgage, bool UpdateMortgage = false);
    void NotifyUpdate(int dbType, int Action, int Id) override;

    // The one window the main window and the mortgage log panel share.
    static frmMortgagePayment* SharedInstance();

    const MortgagePayment& Payment() const { return m_payment; }
    Currency PaymentAmount() const { return m_payment.Amount(); }
    // The charge of the one highlighted row, or 0.
    int CurrentChargeId() const;
    // Runs the command of a button Tag: HELP, CANCEL, SUBMIT.
    void RunCommand(const QString& tag);

    static constexpr int HelpContextId = 4310;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus(QWidget* bar);
    QAction* action(QMenu* menu, const QString& name, const QString& caption);
    void fillAccounts(bool addNone);
    void LoadCharges();
    void AddChargeItem(int index);
    void UpdateTotal();
    void UpdateChargeMenus();
    void CheckCharges(int group);
    void HighlightCharges(int group);
    void itemChanged(QTreeWidgetItem* item, int column);
    void editCharge();
    void deleteCharges();
    void Submit();
    void buildReportMenus();

    MortgagePayment m_payment;
    bool m_filling = false;
    bool m_submitting = false;

    QComboBox* m_cboPaymentType = nullptr;
    QComboBox* m_cboFrom = nullptr;
    QComboBox* m_cboTo = nullptr;
    DatePicker* m_dpEffectiveDate = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QLineEdit* m_txtCheckNumber = nullptr;
    QTreeWidget* m_lvw = nullptr;
    QLineEdit* m_txtTotalDue = nullptr;
    QCheckBox* m_chkShowPending = nullptr;
    QMenu* m_mnuCharges = nullptr;
    QMenu* m_mnuFile = nullptr;
    QMenu* m_mnuReports = nullptr;
    QAction* m_mnuPrint = nullptr;
    QAction* m_mnuEditSelected = nullptr;
    QAction* m_mnuDeleteSelected = nullptr;
};
