#pragma once
// The work-order history item editor: one dated entry of what was done on a work order.
#include "DatedNoteEditor.h"

class frmWoItem : public DatedNoteEditor {
    Q_OBJECT
public:
    explicit frmWoItem(QWidget* parent = nullptr);

    int IdWorkOrder() const { return ParentRecord(); }

protected:
    void LoadRecord() override;
};
