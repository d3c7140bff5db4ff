#pragma once
// The backup screen, the last window of the main program: the backup settings of the current
// database, the START command that runs a backup into a new archive, and the log of every step.
// Closing it writes the settings back to "BaR.cfg"; the screen deletes itself when opened through
// OpenBackupScreen, and the main window ends the program once it is gone.
#include "BaRConfig.h"
#include "ScreenBase.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmBackup : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);

    // Loads the settings, shows them, writes the first log row and shows the screen (not modal).
    void Setup();
    // One backup with the settings on the screen; every step goes into the log.
    void RunBackup();
    // Appends one row to the log (icon 1 information, 2 success, 3 warning, 4 failure).
    void LogResult(int Icon, const QString& ResultText, const QString& ActionText);

    const BaRConfig& Record() const { return m_record; }
    bool IsRunning() const { return m_running; }

    static constexpr int HelpContextId = 2108;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSettings();
    void ReadSettings();
    void cmdAction_Click();
    void cmdBackupPath_Click();

    BaRConfig m_record;
    bool m_running = false;
    int m_rowNumber = 0;
    QList<QIcon> m_imlResults; // index 0 unused: icons are numbered from 1

    QLineEdit* m_txtBackupPath = nullptr;
    QLineEdit* m_txtKeepPeriods = nullptr;
    QComboBox* m_cboKeepInterval = nullptr;
    QLineEdit* m_txtBackupPeriods = nullptr;
    QComboBox* m_cboBackupInterval = nullptr;
    QCheckBox* m_chkBackupAllFiles = nullptr;
    QLabel* m_lblLastBackup = nullptr;
    QTreeWidget* m_lstResults = nullptr;
    QList<QPushButton*> m_cmdAction;
};
