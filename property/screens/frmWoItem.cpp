#include "frmWoItem.h"

#include "RecordTypes.h"

#include <QLineEdit>

frmWoItem::frmWoItem(QWidget* parent)
    : DatedNoteEditor({QStringLiteral("frmWoItem"), dbType::WorkOrderHistory, QStringLiteral("WOItem"),
                       QStringLiteral("IdWOItem"), QStringLiteral("History Item")},
                      QStringLiteral("IdWorkOrder"), QStringLiteral("Work Order History Details"), parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Work Order History"));
    DescriptionBox()->setMaxLength(100);
    AddNotes();
}

void frmWoItem::LoadRecord()
{
    DatedNoteEditor::LoadRecord();
    // A stored entry is captioned by its description alone.
    if (RecordId() != 0)
        setWindowTitle(QStringLiteral("History: ") + DescriptionBox()->text());
}
