#pragma once
// The frame every wizard of the suite is built on: a picture strip at the left, a stack of step
// panels of which one shows at a time, and a command bar with Help, Cancel, Previous and
// Next/Finish. Step 0 is an introduction the user can skip on later runs; that choice is kept
// per wizard window name as a double word (0 show it, 1 skip it).
//
// In its plain form (window name "frmWizard") it has four empty steps after the introduction.
// Real wizards add their controls to StepPanel(n), check a step in ValidateStep and do their work
// in FinishWizard.
#include "ScreenBase.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

class WizardFrame : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    static constexpr int FinishStep = 99;

    // stepCount counts the introduction: 5 gives steps 0 to 4.
    explicit WizardFrame(QWidget* parent = nullptr, const QString& windowName = QStringLiteral("frmWizard"),
                         int stepCount = 5);

    int CurrentStep() const { return m_step; }
    int StepCount() const { return int(m_steps.size()); }
    QWidget* StepPanel(int step) const;
    QCheckBox* SkipBox() const { return m_chkSkip; }
    QPushButton* cmdAction(int index) const;

    // Where the skip choice of a window name is stored.
    static QString SkipValueName(const QString& windowName);
    static QString SkipKey();

    void SetHelpContextId(int id) { m_helpContextId = id; }

protected:
    // Checks the step being left; the plain frame accepts every step. A real wizard lists its
    // problems with ReportProblems (ValidationMessage.h) and returns False.
    virtual bool ValidateStep();
    // The finish action; False keeps the wizard open.
    virtual bool FinishWizard();
    virtual void ShowHelp();

    // Moves to a step (through ValidateStep); FinishStep ends the wizard.
    void GoStep(int step);
    // The step GoStep was asked for, while ValidateStep runs (a wizard that checks only going
    // forward compares it with CurrentStep).
    int RequestedStep() const { return m_requested; }
    // Shows the step's panel; a wizard that adjusts controls on every change of step adds to it.
    virtual void ShowStep(int step);
    void SetPrevButton(bool enabled, int step);
    void SetNextButton(bool enabled, int step, bool isFinish);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void load();
    // Sets the buttons for the step and shows it (FinishStep finishes), without checking any step.
    void enterStep(int step);
    void onCommand();

    QString m_windowName;
    int m_step = 0;
    int m_requested = 0;
    int m_helpContextId = 0;
    bool m_loaded = false;
    std::vector<QWidget*> m_steps;
    QStackedWidget* m_stack = nullptr;
    QCheckBox* m_chkSkip = nullptr;
    std::vector<QPushButton*> m_buttons;
};
