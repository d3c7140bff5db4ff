#include "frmWoItem.h"

#include "Clock.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmWoItem::frmWoItem(QWidget* parent)
    : RecordEditor({QStringLiteral("frmWoItem"), dbType::WorkOrderHistory, QStringLiteral("WOItem"),
                    QStringLiteral("IdWOItem"), QStringLiteral("History Item")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Work Order History"));
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Work Order History Details"), form);
    form->addRow(QStringLiteral("Entry Date"), TaggedControl<DatePicker>(frame, QStringLiteral("dp"), QStringLiteral("@EntryDate")));
    m_txtDescription = TaggedControl<QLineEdit>(frame, QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(100);
    form->addRow(QStringLiteral("Description"), m_txtDescription);
    auto* notes = TaggedControl<QPlainTextEdit>(frame, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(80);
    form->addRow(QStringLiteral("Notes"), notes);
    SetBody(frame);
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmWoItem::Setup(int recordId, int parentId)
{
    m_idWorkOrder = parentId;
    RecordEditor::Setup(recordId, parentId);
}

void frmWoItem::NewRecord()
{
    // A new entry is dated today, so the history lists it in its place without further typing.
    if (auto* dp = findChild<DatePicker*>(QStringLiteral("dp")))
        dp->SetCurrentDate(Clock::today());
    RecordEditor::NewRecord();
}

void frmWoItem::LoadRecord()
{
    RecordEditor::LoadRecord();
    // A stored entry is captioned by its description alone.
    if (RecordId() != 0)
        setWindowTitle(QStringLiteral("History: ") + m_txtDescription->text());
}

void frmWoItem::AfterLoad(const Recordset& rs)
{
    m_idWorkOrder = rs.field(QStringLiteral("IdWorkOrder")).toInt();
}

void frmWoItem::CheckRecord(QStringList& errors)
{
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("A description must be entered.");
}

QString frmWoItem::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

bool frmWoItem::WriteOwnFields(Recordset& rs, bool)
{
    return rs.setField(QStringLiteral("IdWorkOrder"), m_idWorkOrder);
}

void frmWoItem::ShowHelp()
{
    HelpContents(this);
}
