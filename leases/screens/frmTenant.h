#pragma once
// The tenant screen: name, contact details, status, screening data and notes of one tenant, and
// the records tied to the tenant (contacts, incidents, ledger, linked files) in hosted panels.
#include "RecordEditor.h"

#include <QList>

class DatePicker;
class HostedPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class frmTenant : public RecordEditor {
    Q_OBJECT
public:
    explicit frmTenant(QWidget* parent = nullptr);

    void Setup(int IdTenant = 0, int parentId = 0) override;

    static constexpr int DesignHeightTwips = 6735;

protected:
    void NewRecord() override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    QWidget* buildGeneral();

    QTabWidget* m_tab1 = nullptr;
    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtEmail = nullptr;
    QLineEdit* m_txtWeb = nullptr;
    QComboBox* m_cbo = nullptr;
    QComboBox* m_cboStatus = nullptr;
    DatePicker* m_dp = nullptr;
    QPlainTextEdit* m_txtNotes = nullptr;
    QList<QCheckBox*> m_chk;
    HostedPanel* m_ucContacts = nullptr;
    HostedPanel* m_ucIncidents = nullptr;
    HostedPanel* m_ucLedger = nullptr;
    HostedPanel* m_ucFOB = nullptr;
};
