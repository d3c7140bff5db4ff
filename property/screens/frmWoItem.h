#pragma once
// The work-order history item editor: one dated entry of what was done on a work order.
#include "RecordEditor.h"

class QLineEdit;

class frmWoItem : public RecordEditor {
    Q_OBJECT
public:
    explicit frmWoItem(QWidget* parent = nullptr);

    void Setup(int recordId = 0, int parentId = 0) override;
    int IdWorkOrder() const { return m_idWorkOrder; }

protected:
    void NewRecord() override;
    void LoadRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void ShowHelp() override;

private:
    QLineEdit* m_txtDescription = nullptr;
    int m_idWorkOrder = 0;
};
