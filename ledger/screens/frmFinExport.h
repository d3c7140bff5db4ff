#pragma once
// The financial export: tick accounts, choose which of their transactions (new, all, a date
// range) and the format, and write a file an accounting package reads. Not a record screen: it
// keeps its choices in the settings and has nothing to save.
#include "FinExport.h"
#include "ScreenBase.h"

#include <QList>
#include <QWidget>

class DatePicker;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

class frmFinExport : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmFinExport(QWidget* parent = nullptr);

    // The list counts what the database holds when it is rebuilt; notices change nothing.
    void NotifyUpdate(int dbType, int Action, int Id) override;

    static constexpr int HelpContextId = 5141;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableDateRange();
    void LoadAccountList(bool RestoreSort);
    void ExportTransactions();
    QList<int> GetSelectedAccounts() const;
    void cmdAction_Click();
    void optFinType_Click(int index);
    void optTransRange_Click(int index);
    void dpTransStart_Change();
    void dpTransEnd_Change();
    // A start after the end is refused and the picker shows the setting again.
    void dateChanged(DatePicker* picker, QDate& setting, bool isStart);
    void chkShowCount_Click();
    void checkAll(bool ticked);

    FinExportSettings m_settings;
    bool m_loading = true;
    QTabWidget* m_tab1 = nullptr;
    QTreeWidget* m_lstAccounts = nullptr;
    QCheckBox* m_chkShowCount = nullptr;
    QRadioButton* m_optTransRange[3] = {};
    QRadioButton* m_optFinType[3] = {};
    DatePicker* m_dpTransStart = nullptr;
    DatePicker* m_dpTransEnd = nullptr;
    QLabel* m_lblTransStart = nullptr;
    QLabel* m_lblTransEnd = nullptr;
    QCheckBox* m_chkMarkExported = nullptr;
    QCheckBox* m_chkLimitLength = nullptr;
    QMenu* m_mnuPopup = nullptr;
    QList<QPushButton*> m_cmdAction;
};
