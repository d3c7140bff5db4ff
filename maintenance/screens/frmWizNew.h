#pragma once
// The wizard for a new database: create an empty database in a folder of the user's choice, or
// point the system at a folder that already holds one. Either way the folder is recorded under
// SOFTWARE\Moravex\Global\Databases in the value named by AltDbName, where every program of the
// suite looks for it; on success Finish starts the program that handed over to us again.
//
// Pages: 0 the choice, 1 the folder for a new database, 2 the creation, 3 the folder of an
// existing database, 4 connected, 5 finish.
#include "MaintenanceWizard.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

class frmWizNew : public MaintenanceWizard {
    Q_OBJECT
public:
    explicit frmWizNew(QWidget* parent = nullptr);

    // The page procedures, one per command word.
    void NODB();
    void NewDBPath();
    void CreateDB_1();
    void CreateDB_2();
    void BROWSECONNECT();
    void MakeConnect();
    void Finish_Success();
    void Finish_Failure();

    QLineEdit* txtNewDBPath() const { return m_txtNewDBPath; }
    QLineEdit* txtConnectPath() const { return m_txtConnectPath; }
    QProgressBar* pgbMakeDB() const { return m_progress.bar; }
    QLabel* lblCreateStatus() const { return m_progress.status; }
    QLabel* lblFinish() const { return m_lblFinish; }
    QRadioButton* optNODB(int index) const { return index == 0 ? m_opt0 : m_opt1; }

protected:
    bool RunOwnCommand(const QString& tag) override;
    void OnExit() override;

private:
    void buildPages();
    void choosePath(const QString& title, QLineEdit* box);
    void optionChosen();
    void connectPathChanged();
    void setPageText(const QString& text, const QString& second = QString());

    QRadioButton* m_opt0 = nullptr;
    QRadioButton* m_opt1 = nullptr;
    QLineEdit* m_txtNewDBPath = nullptr;
    QLineEdit* m_txtConnectPath = nullptr;
    ProgressControls m_progress;
    QLabel* m_lblFinish = nullptr;
    QLabel* m_pageText[6] = {};
    QLabel* m_pageSecond[6] = {};
};

// The message texts of the wizard.
namespace WizNewText {
extern const QString InvalidDirectoryTitle;
extern const QString InvalidDirectory;
extern const QString DatabaseExistsTitle;
extern const QString DatabaseExists;
extern const QString InvalidDatabaseTitle;
} // namespace WizNewText
