#pragma once
// The mortgage screen: one Mortgage row (parties, account number, building, escrow, insurance and
// fees, notes) in tagged controls, and the loan's origination terms carried by a clsMortgage that
// rebuilds the schedule behind the status fields, the amortisation grid and the yearly chart.
// Saving writes the row and the terms, then posts the instalments already due. The commands act
// on the loan: change the rate from a period on, reprocess or roll forward the posted charges,
// move the due date a period, and post the payoff.
#include "RecordEditor.h"
#include "clsMortgage.h"

#include <QHash>
#include <QString>
#include <memory>

class ChartControl;
class DatePicker;
class FlexGrid;
class HostedPanel;
class MtgLog;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;

class frmMortgage : public RecordEditor {
    Q_OBJECT
public:
    explicit frmMortgage(QWidget* parent = nullptr);
    ~frmMortgage() override;

    // Opens the screen on a loan (0: a new one); IdBuilding preselects the building of a new loan.
    void Setup(int IdMortgage = 0, int IdBuilding = 0) override;
    // The enabled state of the commands and the required entries.
    void UpdateControls();
    // The yearly chart from the schedule.
    void UpdateChart();

    // The loan as the screen holds it (tests, reports).
    const clsMortgage& Mtg() const { return *m_mtg; }
    bool IsCurrent() const { return m_isCurrent; }

    // The five period boxes and their months per unit.
    enum PeriodBox { OrigPer, BalloonPer, PPMPer, ARMLockedPer, ARMAdjPer };
    int PeriodUnit(PeriodBox box) const { return m_unit[box]; }

    static constexpr int HelpContextId = 4300;

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    QString Description(const Recordset& rs) const override;
    void RefreshState() override;
    bool ValidateRecord() override;
    void CheckRecord(QStringList& errors) override;
    bool SaveRecord() override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void OnClosing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Building the window.
    QWidget* buildDetail();
    QWidget* buildOrigination();
    QWidget* buildEscrow();
    void buildMenus();
    QLineEdit* box(const QString& name, const QString& tag, int maxLength = 0, bool rightAligned = true);
    QWidget* periodUnits(PeriodBox box, const QString& name, QLineEdit* edit);
    void watchChanges();
    void fitPages();

    // Record and terms.
    void fillAccounts(bool keepSelection);
    void fillBuildings(int selectId);
    // typing: a box the user is typing in, left as typed.
    void RecalcTerms(bool DisplayOnly, QLineEdit* typing = nullptr);
    void termsToControls(QLineEdit* typing);
    void controlsToTerms();
    // A term box as the screen last showed it: its text and the exact value behind it. While the
    // box still holds that text it stands for that value, so a term shown rounded or cut to the
    // box's width is kept as stored unless the user edits it.
    struct ShownTerm {
        QString text;
        double value = 0;
    };
    void showTerm(QLineEdit* edit, const QString& text, double value);
    bool termEdited(const QLineEdit* edit) const;
    // The value shown in the box while it is not edited, else typed (the box's text read).
    double termValue(const QLineEdit* edit, double typed) const;
    void MarkChanged();
    void syncFrames();
    void periodUnitClicked(PeriodBox box, int unit);
    void loanKindClicked();
    void reloadTerms();
    void PostPayoff();

    // Views and commands.
    void readViewSettings();
    void tabChanged(int n, int p);
    void showPages(const QString& caption);
    void toggleGridGroup(QAction* entry, const QString& valueName);
    void toggleLegend();
    void chooseChartType(int type);
    void changeRate();
    void repost(bool reprocess);
    void changeDueDate(const QString& tag);

    std::unique_ptr<clsMortgage> m_mtg;
    bool m_isCurrent = false;
    int m_unit[5] = {1, 1, 1, 1, 1};
    QHash<const QLineEdit*, ShownTerm> m_shownTerms;
    int m_currentTab = -1;
    QString m_postFailure;

    QTabBar* m_tab1 = nullptr;
    QWidget* m_fraDetail = nullptr;
    QWidget* m_fraOrig = nullptr;
    QWidget* m_fraEscrow = nullptr;
    QWidget* m_fraRequired = nullptr;
    QGroupBox* m_fraBalloon = nullptr;
    QGroupBox* m_fraPPM = nullptr;
    QGroupBox* m_fraARM = nullptr;
    ChartControl* m_chtMtg = nullptr;
    FlexGrid* m_grdMtg = nullptr;
    MtgLog* m_ucMtgLog = nullptr;
    QWidget* m_ucFOB = nullptr;        // the Files and Pictures page
    HostedPanel* m_files = nullptr;    // the linked-files panel on it, when the program has one

    QComboBox* m_cboIdMortgagor = nullptr;
    QComboBox* m_cboIdMortgagee = nullptr;
    QComboBox* m_cboIdEscrow = nullptr;
    QComboBox* m_cboIdBuilding = nullptr;
    QLineEdit* m_txtAccountNumber = nullptr;
    DatePicker* m_dpDue = nullptr;
    DatePicker* m_dpFirstDue = nullptr;
    QLineEdit* m_txtCurrentPV = nullptr;
    QLineEdit* m_txtCurrentI = nullptr;
    QLineEdit* m_txtCurrentPmt = nullptr;
    QLineEdit* m_txtRemainingTerm = nullptr;
    QLineEdit* m_txtOrig[4] = {};
    QLineEdit* m_txtBalloon[2] = {};
    QLineEdit* m_txtPPM[3] = {};
    QLineEdit* m_txtARM[4] = {};
    QCheckBox* m_chkIntOnly = nullptr;
    QCheckBox* m_chkBalloon = nullptr;
    QCheckBox* m_chkPPM = nullptr;
    QCheckBox* m_chkARM = nullptr;
    QRadioButton* m_opt[5][2] = {};
    QLineEdit* m_periodBox[5] = {};

    QAction* m_mnuReprocess = nullptr;
    QAction* m_mnuRollForward = nullptr;
    QAction* m_mnuChangeRate = nullptr;
    QAction* m_mnuPayoff = nullptr;
    QAction* m_mnuViewAmortDetail = nullptr;
    QAction* m_mnuViewAmortYTD = nullptr;
    QAction* m_mnuViewAmortCumulative = nullptr;
    QAction* m_mnuViewChartLegend = nullptr;
    QList<QAction*> m_mnuViewChartType;
};
