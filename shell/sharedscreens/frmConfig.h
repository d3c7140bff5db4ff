#pragma once
// The configuration window: the one Configuration row (company details, lease and fee defaults,
// analysis defaults, default accounts, vehicle and county) in tagged controls on four tabs. Apply
// and Close write the row (adding it when the table is empty) and broadcast record type 24, which
// reloads the program's copy of the row before any screen hears of it.
#include "RecordEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class frmConfig : public RecordEditor {
    Q_OBJECT
public:
    explicit frmConfig(QWidget* parent = nullptr);

    // Fills the lists, shows the row and the window.
    void Setup() { RecordEditor::Setup(0, 0); }

    static constexpr int HelpContextId = 2112;

protected:
    void NewRecord() override;
    void LoadRecord() override;
    bool SaveRecord() override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneral();
    QWidget* buildAnalysis();
    QWidget* buildLeases();
    QWidget* buildOther();
    QLineEdit* text(QWidget* parent, const QString& name, const QString& tag);
    QLineEdit* arrayText(QWidget* parent, const QString& tag);
    // A text box with a button that hands its text to open (mail, web page); nothing when empty.
    QLineEdit* linkBox(QWidget* parent, const QString& name, const QString& tag, const QString& buttonName,
                       bool (*open)(const QString&));

    void FillLists();
    void FillAccounts();
    void ShowRow();
    void TermTypeChanged();
    void LookupCityAndState();
    bool saveFailed(const QString& detail);

    QTabWidget* m_tab1 = nullptr;
    QLineEdit* m_txtCity = nullptr;
    QLineEdit* m_txtState = nullptr;
    QLineEdit* m_txtZip = nullptr;
    QLineEdit* m_txtEmail = nullptr;
    QLineEdit* m_txtWeb = nullptr;
    QLineEdit* m_txtDbVersion = nullptr;
    QLineEdit* m_txtUserName = nullptr;
    QLineEdit* m_txtSecAccess = nullptr;
    QLineEdit* m_txtTerm = nullptr;
    QComboBox* m_cboTermType = nullptr;
    QLabel* m_lblExpireOption = nullptr;
    QComboBox* m_cboExpireOption = nullptr;
    QComboBox* m_cboAccount[4] = {};
    QComboBox* m_cboDefaultCar = nullptr;
    int m_txtCount = 0;
};
