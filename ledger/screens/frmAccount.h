#pragma once
// The account screen: a party of the ledger that is not a tenant (an owner, manager, vendor,
// bank, insurer, lender, utility), with its type, names, address and numbers, and its ledger and
// linked files in hosted panels. The name it is listed under is worked out at every save.
#include "RecordEditor.h"

class HostedPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class frmAccount : public RecordEditor {
    Q_OBJECT
public:
    explicit frmAccount(QWidget* parent = nullptr);

    // A new account starts with the preset type; a stored one shows its own.
    void Setup(int IdAccount = 0, const QString& AccountType = QString());

    static constexpr int DesignHeightTwips = 7935;

protected:
    void NewRecord() override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    QWidget* buildGeneral();
    void txtZip_LostFocus();

    QString m_presetType;
    QTabWidget* m_tab1 = nullptr;
    QComboBox* m_cboAccountType = nullptr;
    QLineEdit* m_txtCompany = nullptr;
    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtCity = nullptr;
    QLineEdit* m_txtState = nullptr;
    QLineEdit* m_txtZip = nullptr;
    QPlainTextEdit* m_txtNotes = nullptr;
    HostedPanel* m_ucLedger = nullptr;
    HostedPanel* m_ucFOB = nullptr;
};
