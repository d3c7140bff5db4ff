#pragma once
// The charge editor: one row of a mortgage's charge ledger, or a new charge of a mortgage, in a
// small modal window with its date, texts and four amounts. Which amounts may change depends on
// the row's kind: an instalment (Flags 1) keeps its category and takes principal, pay-down and
// interest; every other charge takes a category and an other amount. The row's links, period and
// kind are written back as they were read.
#include "MortgagePayment.h"
#include "ScreenBase.h"

#include <QDialog>

class DatePicker;
class QComboBox;
class QLineEdit;

class frmMtgLog : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    explicit frmMtgLog(QWidget* parent = nullptr);

    // Loads the row (0: a new charge of IdMortgage) and shows the window modally; returns when it
    // has closed. A row that is gone is reported and nothing is shown.
    void Setup(int IdMortgageLog = 0, int IdMortgage = 0);
    // The editor ignores change notices.
    void NotifyUpdate(int, int, int) override {}

    const ChargeLine& Charge() const { return m_charge; }
    // Runs the command of a button Tag: HELP, CANCEL, SAVE.
    void RunCommand(const QString& tag);

    static constexpr int HelpContextId = 4320;

protected:
    void done(int result) override;

private:
    bool loadRow(int IdMortgageLog);
    void showCharge();
    bool Save();

    ChargeLine m_charge;
    DatePicker* m_dpDatePosted = nullptr;
    QLineEdit* m_txtItemDescription = nullptr;
    QComboBox* m_cboCategory = nullptr;
    QLineEdit* m_txtPrincipal = nullptr;
    QLineEdit* m_txtPaydown = nullptr;
    QLineEdit* m_txtInterest = nullptr;
    QLineEdit* m_txtOther = nullptr;
};
