#pragma once
// The incident editor: a dated note about a tenant with its severity.
#include "RecordEditor.h"

class QLineEdit;

class frmIncident : public RecordEditor {
    Q_OBJECT
public:
    explicit frmIncident(QWidget* parent = nullptr);

    void Setup(int recordId = 0, int parentId = 0) override;
    int IdTenant() const { return m_idTenant; }

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void ShowHelp() override;

private:
    QLineEdit* m_txtDescription = nullptr;
    QComboBox* m_cboSeverity = nullptr;
    int m_idTenant = 0;
};
