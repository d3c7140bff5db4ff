#pragma once
// The manager link editor: the agreement under which a "Building Manager" account manages a
// building (fee type and fees, term, start, repair limit, on site). Only one link per manager
// and building.
#include "RecordEditor.h"

class QComboBox;

class frmManagerLink : public RecordEditor {
    Q_OBJECT
public:
    explicit frmManagerLink(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void ShowHelp() override;

private:
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboManager = nullptr;
    QComboBox* m_cboFeeType = nullptr;
    QComboBox* m_cboTermType = nullptr;
};
