#pragma once
// The rent payment screen: one rent, subsidy or deposit payment of one lease, its details, and
// the lease's pending charges of its class with tick boxes; the ticked charges make the amount.
// Submit stores the payment whole (RentPayment) and closes the screen. New payments share one
// window; each stored payment opened from a list gets a window of its own.
#include "RentPayment.h"
#include "ScreenBase.h"

#include <QWidget>

class DatePicker;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class frmRentPayment : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmRentPayment(QWidget* parent = nullptr);

    // The window new payments share.
    static frmRentPayment* SharedInstance();

    // A stored payment (IdTransaction not 0, its lease and class from its row) or a new payment
    // of class Class for IdLease; UpdateLease brings the lease up to date after Submit.
    void Setup(int IdTransaction, int IdLease, int Class = 0, bool UpdateLease = false);
    void NotifyUpdate(int dbType, int Action, int Id) override;

    // Stores the payment; False, with the reason told and nothing changed, when it fails.
    bool Submit();
    // Ticks (or highlights) every charge, or by kind the rent lines one way and the others the
    // opposite way.
    void CheckCharges(bool value, bool byKind);
    void HighlightCharges(bool value, bool byKind);

    bool IsDirty() const { return m_dirty; }
    const RentPayment& Payment() const { return m_payment; }
    // The charge of the one highlighted row, or 0: what Edit, Split and a single Delete act on.
    int CurrentCharge() const;

    static constexpr int DesignHeightTwips = 5760;
    static constexpr int HelpContextId = 4140;
    static constexpr int TransactionFormCode = 7;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildDetails();
    void LoadPaymentTypes(int Class);
    void LoadCharges();
    void AddChargeRow(int position, const PaymentCharge& charge);
    void UpdateTotal();
    // The charge a row of the list shows (0 for none).
    int chargeOf(const QTreeWidgetItem* row) const;
    void EnableChargeMenus();
    void SetRowChecked(int position, bool state);
    void SetRowHighlighted(int position, bool state);
    void fromTypeChosen();
    void rowChanged(QTreeWidgetItem* item, int column);
    void deleteCharges();
    void runCommand(const QString& tag);
    PaymentDetails details() const;

    RentPayment m_payment;
    bool m_dirty = false;
    bool m_filling = false;

    DatePicker* m_dpEffectiveDate = nullptr;
    QLineEdit* m_txtCheckNumber = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QComboBox* m_cboPaymentType = nullptr;
    QComboBox* m_cboFromType = nullptr;
    QComboBox* m_cboFrom = nullptr;
    QComboBox* m_cboTo = nullptr;
    QLineEdit* m_txtTotalDue = nullptr;
    QTreeWidget* m_lvw = nullptr;
    QCheckBox* m_chkShowPending = nullptr;
    QLabel* m_lblShowPending = nullptr;
    QMenu* m_mnuChargeS = nullptr;
    QAction* m_mnuChargeEdit = nullptr;
    QAction* m_mnuChargeSplit = nullptr;
    QAction* m_mnuChargeDelete = nullptr;
};
