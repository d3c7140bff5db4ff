#pragma once
// The split screen: one charge of a lease's rent log replaced by two, "Split 1" and "Split 2",
// each with its own date, category, amount and description; the second is proposed as the
// deferred rest. One shared window, modeless; a further Setup loads the newly chosen charge.
#include "RentCharges.h"

#include <QWidget>
#include <optional>

class DatePicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmRentSplit : public QWidget {
    Q_OBJECT
public:
    explicit frmRentSplit(QWidget* parent = nullptr);

    // The one window of the program.
    static frmRentSplit* SharedInstance();

    // Loads the charge and shows the window; a charge no line has shows nothing.
    void Setup(int IdRentLog);
    // Writes the two parts and deletes the charge; False (with the reason told) when refused.
    bool SaveSplit();

    static QString CaptionFor(int Class);
    static constexpr int HelpContextId = 4141;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildRow(int i, const QString& caption);
    void UpdateSplitControls();
    void AutoCalcSplit();
    void ShowWholeCents(int i);
    void cmdAction_Click(const QString& tag);

    std::optional<RentSplit> m_split;
    bool m_autoCalc = true;
    DatePicker* m_dpDatePosted[3] = {};
    QLineEdit* m_txtDescription[3] = {};
    QComboBox* m_cboCategory[3] = {};
    QLineEdit* m_txtAmount[3] = {};
    QRadioButton* m_optIsRent[3] = {};
    QCheckBox* m_chkAutoCalc = nullptr;
};
