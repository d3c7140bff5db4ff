#pragma once
// The small modal dialog that asks for an adjustment of a loan and hands the values back: in the
// rate mode a new rate and the period it applies from, in the balance mode a new balance, the next
// due date and the rate. It changes no data; the caller reads the public fields once a Setup
// operation has returned and decides what to apply. Closing the window by its frame (or Escape)
// is Cancel, so unconfirmed values never reach the caller.
#include "Currency.h"
#include "ScreenBase.h"

#include <QDate>
#include <QDialog>

class DatePicker;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmMortgageAdjust : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    explicit frmMortgageAdjust(QWidget* parent = nullptr);

    // Balance mode; i is a percentage. Returns when the dialog has closed.
    void SetupBalance(Currency Balance, double i, const QDate& NextDueDate);
    // Rate mode; i is a percentage. Returns when the dialog has closed.
    void SetupInt(double i, int CurrentPeriod = 0);
    // Every open screen hears the change notices; this dialog ignores them.
    void NotifyUpdate(int, int, int) override {}

    // The results, written only when the user confirms a mode.
    bool Changed = false;
    Currency NewBalance;
    double NewRate = 0; // a fraction: the percentage typed / 100
    int NewPeriod = 0;
    QDate NewDueDate;

    int HelpTopic() const { return m_helpTopic; }
    // The mode's checks, every problem listed at once; False when any failed.
    bool ValidateAdjust();
    // Runs the command a button's Tag names.
    void RunCommand(const QString& tag);

protected:
    void reject() override;

private:
    void ShowAdjustFrame();
    QPushButton* command(int index, const QString& tag, const QString& caption);
    void edited();

    enum Mode { BalanceMode = 0, RateMode = 1 };
    int m_adjustMode = RateMode;
    Currency m_oldBalance;
    int m_helpTopic = 0;
    bool m_settingUp = false;
    QGroupBox* m_fra[2] = {};
    QLineEdit* m_txtBalance = nullptr;
    DatePicker* m_dpNextDue = nullptr;
    QLineEdit* m_txtIBal = nullptr;
    QLineEdit* m_txtPerInt = nullptr;
    QLineEdit* m_txtIInt = nullptr;
};
