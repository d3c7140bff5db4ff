#pragma once
// The editor of one note purchase analysis: the note and its payor on the left (with the scoring
// weights and the score table on a second tab), the amortisation grid or the balance chart on the
// right, recalculated when the user leaves a field of the note. Close saves, Cancel drops the
// edits, Print runs the note report, and the Actions menu keeps the scoring defaults.
#include "AnalysisEditor.h"
#include "clsDiscNote.h"

class FlexGrid;
class QChartView;
class QCheckBox;
class QFrame;
class QTabWidget;
class QTreeWidget;

class frmDiscNote : public AnalysisEditor {
    Q_OBJECT
public:
    explicit frmDiscNote(QWidget* parent = nullptr);

    // Opens the window on a stored note, or on a new one for id 0, and shows it.
    void Setup(int IdDiscNote = 0);
    const clsDiscNote& Engine() const { return m_note; }
    int RightView() const { return m_rightView; }

    static constexpr int HelpContextId = 3200;

protected:
    void onFieldLeft(QWidget* control) override;
    void runCommand(const QString& tag) override;
    void saveDefaults() override;
    void restoreDefaults() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildNoteTab();
    QWidget* buildScoringTab();
    QWidget* buildRight();
    void InitDisplay();
    void UpdateDisplay(bool SkipRead);
    void ShowScoreTable();
    void ScoreCommand(const QString& tag);
    void BalanceButton();
    void PaymentsButton();
    bool SaveAndClose();
    QLineEdit* withButton(QLineEdit* edit, const QString& buttonName, void (frmDiscNote::*pressed)());

    clsDiscNote m_note;
    int m_rightView = 1;
    QLineEdit* m_txtDescription = nullptr;
    QLineEdit* m_txtBalanceOwed = nullptr;
    QLineEdit* m_txtIntCharged = nullptr;
    QLineEdit* m_txtPaymentsRemaining = nullptr;
    QLineEdit* m_txtPaymentAmount = nullptr;
    QLineEdit* m_txtMinScore = nullptr;
    QLineEdit* m_txtRequiredReturn = nullptr;
    QCheckBox* m_chkUseTable = nullptr;
    QTreeWidget* m_lvw = nullptr;
    QTabWidget* m_tabRight = nullptr;
    FlexGrid* m_grd = nullptr;
    QChartView* m_cht = nullptr;
    QFrame* m_fraNoData = nullptr;
};
