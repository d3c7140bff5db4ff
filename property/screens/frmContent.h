#pragma once
// The content editor: one item of a unit's contents, its maker, model, serial number and value.
#include "UnitInventoryEditor.h"

class QLineEdit;

class frmContent : public UnitInventoryEditor {
    Q_OBJECT
public:
    explicit frmContent(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    void ShowHelp() override;

private:
    QLineEdit* m_txtDescription = nullptr;
};
