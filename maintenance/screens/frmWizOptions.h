#pragma once
// The options wizard, opened on a current database: compress the database (run inside the wizard),
// run the diagnostics (then the wizard closes), or restore files from backup archives (the restore
// screen opens in the wizard's place). Finishing only closes: nothing is restarted.
//
// Pages: 0 the choice, 1 the compaction, 2 the diagnostics, restore and finish texts.
#include "MaintenanceWizard.h"

class QLabel;
class QRadioButton;

class frmWizOptions : public MaintenanceWizard {
    Q_OBJECT
public:
    explicit frmWizOptions(QWidget* parent = nullptr);

    // The page procedures, one per command word.
    void Start_Options();
    void Compress_1();
    void Compress_2();
    void Diags();
    void Restore();
    void Finish_Success();
    void Finish_Failure();

    QRadioButton* optOptions(int index) const { return m_options[index]; }
    QLabel* lblResult() const { return m_lblResult; }
    QLabel* imgSuccess() const { return m_imgSuccess; }
    QLabel* lblFinish() const { return m_lblFinish; }
    QLabel* pageText(int page) const { return m_pageText[page]; }

protected:
    bool RunOwnCommand(const QString& tag) override;

private:
    void buildPages();
    void optionChosen();
    QString optionTag() const;
    void runDiagnostics();
    void startRestore();

    QRadioButton* m_options[3] = {};
    QLabel* m_pageText[2] = {};
    QLabel* m_lblResult = nullptr;
    QLabel* m_imgSuccess = nullptr;
    QLabel* m_lblFinish = nullptr;
};
