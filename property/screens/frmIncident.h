#pragma once
// The incident editor: a dated note about a tenant with its severity.
#include "DatedNoteEditor.h"

class frmIncident : public DatedNoteEditor {
    Q_OBJECT
public:
    explicit frmIncident(QWidget* parent = nullptr);

    int IdTenant() const { return ParentRecord(); }

protected:
    void NewRecord() override;

private:
    QComboBox* m_cboSeverity = nullptr;
};
