#pragma once
// The mortgage log panel on the mortgage screen's Payments page: the charges of one loan still to
// be paid ("Payment Due") or already settled ("Payment History"), with commands to add, edit and
// delete charges, select groups of rows, open the payment behind a settled row and start a new
// payment. The host sets the loan and passes every change notice on.
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;

class MtgLog : public QWidget {
    Q_OBJECT
public:
    explicit MtgLog(QWidget* parent = nullptr);

    int IdMortgage() const { return m_idMortgage; }
    // Shows that loan's unpaid charges; 0 lists nothing and disables the commands.
    void setIdMortgage(int id);
    // Reloads on a mortgage log notice; every other notice is ignored.
    void NotifyUpdate(int dbType, int Action, int Id);

    enum Mode { PaymentDue = 1, PaymentHistory = 2 };
    int CurrentMode() const { return m_mode; }
    // The charge of the one highlighted row, or 0.
    int SelectedId() const;
    // Runs the command of a button Tag: ADD, EDIT, DELETE, PAYMENT.
    void RunCommand(const QString& tag);

private:
    void LoadList();
    void tabChanged(int newTab, int oldTab);
    void enableAddDelete(bool enabled);
    void select(int flagsRule);
    void edit();
    void remove();
    int GetTransactionId(int IdMortgageLog) const;

    int m_idMortgage = 0;
    int m_mode = PaymentDue;
    int m_tab = 0;
    QPushButton* m_cmdEdit[4] = {};
    QTabBar* m_tab1 = nullptr;
    QTreeWidget* m_lvw = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QAction* m_mnuAdd = nullptr;
    QAction* m_mnuDelete = nullptr;
};
