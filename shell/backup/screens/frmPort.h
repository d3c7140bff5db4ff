#pragma once
// The database import and export screen: the tables of the open database to choose for an export
// to a text file, or a file to test and import, with a status box and a progress bar. The work
// itself is the database text export and import; this screen gathers the choices.
#include "ScreenBase.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

class frmPort : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmPort(QWidget* parent = nullptr);

    // The screen keeps its table list as it was read when it opened.
    void NotifyUpdate(int dbType, int Action, int Id) override;

    static constexpr int HelpContextId = 2109;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tab1_Click(int index);
    void cmdAction_Click();
    void cmdImportFile_Click();
    // The export of the selected tables, asking for the file; false when nothing was exported.
    bool ExportTables();
    void Import(bool testOnly);
    void setStatus(const QString& text);
    void setBusy(bool busy);

    int m_currentTab = -1;
    bool m_busy = false; // an export or import is under way
    QTabBar* m_tab1 = nullptr;
    QGroupBox* m_fraPort[2] = {};
    QListWidget* m_lstTables = nullptr;
    QLineEdit* m_txtImportFile = nullptr;
    QRadioButton* m_optOverwrite[2] = {};
    QPlainTextEdit* m_txtStatus = nullptr;
    QProgressBar* m_pgbStatus = nullptr;
    QList<QPushButton*> m_cmdAction;
    QPushButton* m_cmdTest = nullptr;
    QPushButton* m_cmdExecute = nullptr;
};
