#pragma once
// The rent log of one lease as the lease screen shows it, on seven tabs: rent, subsidy and
// deposit lines pending and paid, and the option credits. From here the tenant pays (the rent
// payment screen), the deposit is charged or refunded (a modal transaction screen), and lines are
// added, edited, deleted and selected. The host hears LedgerChanging before and LedgerChanged
// after a payment, charge or refund, and reloads the lease's balances then.
#include "HostedPanels.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;

class Lease_Ledger : public HostedPanel {
    Q_OBJECT
    Q_PROPERTY(int IdLease READ IdLease WRITE setIdLease)
    Q_PROPERTY(bool ShowSubsidy READ ShowSubsidy WRITE setShowSubsidy)
    Q_PROPERTY(bool ShowOption READ ShowOption WRITE setShowOption)
public:
    // The lists, one per tab.
    enum Mode { Rent = 1, RentHistory, Subsidy, SubsidyHistory, Deposit, DepositHistory, OptionCredits };

    explicit Lease_Ledger(QWidget* parent = nullptr);

    // Setting the lease moves to the Rent tab and reloads.
    int IdLease() const { return m_idLease; }
    void setIdLease(int id);
    // Whether the two subsidy tabs and the option credits tab can be chosen.
    bool ShowSubsidy() const { return m_showSubsidy; }
    void setShowSubsidy(bool on);
    bool ShowOption() const { return m_showOption; }
    void setShowOption(bool on);

    // Kind 2 sets the lease.
    void SetRecord(int dbType, int id) override;
    void Refresh() override;
    // A change of rent log lines reloads the list.
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int CurrentMode() const { return m_mode; }
    int CurrentClass() const { return m_class; }
    // The IdRentLog of the one line the list shows highlighted; 0 for none or several.
    int RememberedRow() const;

signals:
    void LedgerChanging();
    void LedgerChanged();

private:
    void LoadList();
    void RefreshTabs();
    void DisableCommands();
    void EnableAddDelete(bool enabled);
    void tabChanged(int index);
    void Add();
    void Edit();
    void Delete();
    // After lines went (their lease's balances stored with them, unless the failure says not):
    // the host hears of it.
    void linesDeleted(const QString& balancesFailure);
    void SelectByFlags(bool rent);
    void Pay();
    // Charge (flags 4) or refund (flags 3) the deposit through the modal transaction screen.
    void DepositTransaction(bool refund);
    static int GetRentLogTransaction(int IdRentLog);

    int m_idLease = 0;
    bool m_showSubsidy = false;
    bool m_showOption = false;
    int m_mode = Rent;
    int m_class = 1;
    int m_tab = -1;
    int m_sortColumn = -1;
    bool m_sortAscending = true;

    QTabBar* m_tab1 = nullptr;
    QTreeWidget* m_lvw = nullptr;
    QPushButton* m_cmdRent = nullptr;
    QPushButton* m_cmdCharge = nullptr;
    QPushButton* m_cmdRefund = nullptr;
    QPushButton* m_cmdEdit[3] = {};
    QLabel* m_lblRent = nullptr;
    QLabel* m_lblCharge = nullptr;
    QLabel* m_lblRefund = nullptr;
    QLabel* m_lblEdit[3] = {};
    QMenu* m_mnuOptions = nullptr;
    QAction* m_mnuAdd = nullptr;
    QAction* m_mnuDelete = nullptr;
};
