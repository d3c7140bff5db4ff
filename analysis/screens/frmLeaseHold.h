#pragma once
// The editor of one cash-flow analysis: purchase, leasing and sale fields in three frames, the
// yearly table below them, recalculated whenever the user leaves a field; Close saves, Cancel
// drops the edits, Print runs the analysis report, and the Actions menu keeps the defaults.
#include "AnalysisEditor.h"
#include "clsAnalysis.h"

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;

class frmLeaseHold : public AnalysisEditor {
    Q_OBJECT
public:
    explicit frmLeaseHold(QWidget* parent = nullptr);

    // Opens the window on a stored analysis, or on a new one for id 0, and shows it.
    void Setup(int IdAnalysis);
    // The grid's look and the captions of the four extra expenses.
    void InitControls();
    const clsAnalysis& Engine() const { return m_engine; }

    static constexpr int HelpContextId = 3100;

protected:
    void onFieldLeft(QWidget* control) override;
    void runCommand(const QString& tag) override;
    void saveDefaults() override;
    void restoreDefaults() override;

private:
    QWidget* buildPurchase();
    QWidget* buildLeasing();
    QWidget* buildSale();
    void UpdateDisplay(bool SkipRead);
    bool SaveAndClose();

    clsAnalysis m_engine;
    QLineEdit* m_txtDescription = nullptr;
    QLineEdit* m_txtSalePrice = nullptr;
    QCheckBox* m_chkSaleByCAP = nullptr;
    QLabel* m_lblCFAExp[4] = {};
    FlexGrid* m_grd = nullptr;
    QFrame* m_fraNoHoldData = nullptr;
};
