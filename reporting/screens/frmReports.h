#pragma once
// The report list: every report of the catalogue on tabs by kind, with the selectors that the
// chosen report asks for (a record, a year, a date range, full or summary detail) and its notes.
// The choices live in the catalogue entries, so each report keeps them while the program runs,
// also after the window closed. One window per program; Setup starts it again in place.
#include <QWidget>

class DatePicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabBar;
class QFrame;

class frmReports : public QWidget {
    Q_OBJECT
public:
    explicit frmReports(QWidget* parent = nullptr);

    // Prepares the window at the first report of the "All Reports" tab and shows it, modeless.
    void Setup();

    // The catalogue number whose choices the selectors show; 0 none.
    int CurrentReport() const { return m_currentReport; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QGroupBox* frame(const char* name, const QString& caption);
    void FillReportList();
    void ShowSelectedReport();
    void StoreSelections();
    void RunSelectedReport();
    void cmdAction(const QString& tag);
    void tabChanged(int index);
    void dateOptionClicked(int mode);
    void detailOptionClicked(int option);
    void enableDateRange(bool enabled);
    // Grows the window, within the screen, until every control and the whole notes of the report
    // shown fit; it never shrinks what the user chose.
    void growToFitContents();
    void enableSelector(QGroupBox* frame, bool enabled);
    void enableAllSelectors(bool enabled);

    int m_currentReport = 0;
    int m_tabFilter = 0;
    bool m_filling = false;
    QTabBar* m_tab1 = nullptr;
    QListWidget* m_lvw = nullptr;
    QGroupBox* m_fraDb = nullptr;
    QComboBox* m_cboDbItem = nullptr;
    QGroupBox* m_fraYear = nullptr;
    QComboBox* m_cboYear = nullptr;
    QGroupBox* m_fraDate = nullptr;
    QRadioButton* m_optDateRange[5] = {};
    DatePicker* m_dpStart = nullptr;
    DatePicker* m_dpEnd = nullptr;
    QFrame* m_line[4] = {};
    QGroupBox* m_fraDetail = nullptr;
    QRadioButton* m_optDetail[2] = {};
    QGroupBox* m_fraNotes = nullptr;
    QLabel* m_lblNotes = nullptr;
    QPushButton* m_cmdReport = nullptr;
};

// The program's one report list, created on first use, prepared and shown.
frmReports* OpenReportList();
