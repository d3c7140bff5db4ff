#pragma once
// The room editor: one room of a unit, its type, finishes and fittings.
#include "UnitInventoryEditor.h"

class frmRoom : public UnitInventoryEditor {
    Q_OBJECT
public:
    explicit frmRoom(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;

private:
    QComboBox* m_cboRoomType = nullptr;
};
