#pragma once
// The upgrade wizard: explains the upgrade of the located database, asks for a start, runs it with
// a progress bar and a status line, and on success restarts the program that handed over to us.
// After a failure the database is as it was (the upgrade restores it) and nothing is restarted.
//
// Pages: 0 the explanation, 1 the run, 2 finish.
#include "MaintenanceWizard.h"

class QLabel;
class QProgressBar;

class frmWizUpgrade : public MaintenanceWizard {
    Q_OBJECT
public:
    explicit frmWizUpgrade(QWidget* parent = nullptr);

    // The page procedures, one per command word.
    void Start_Wizard();
    void RUNUPGRADE_1();
    void RUNUPGRADE_2();
    void Finish_Success();
    void Finish_Failure();

    QProgressBar* pgbMakeDB() const { return m_progress.bar; }
    QLabel* lblCreateStatus() const { return m_progress.status; }
    QLabel* lblDBCreate() const { return m_progress.heading; }
    QLabel* lblFinish() const { return m_lblFinish; }
    QLabel* pageText(int page) const { return m_pageText[page]; }

protected:
    bool RunOwnCommand(const QString& tag) override;
    void OnExit() override;

private:
    void buildPages();

    ProgressControls m_progress;
    QLabel* m_lblFinish = nullptr;
    QLabel* m_pageText[2] = {};
    QLabel* m_lblNext = nullptr;
};
