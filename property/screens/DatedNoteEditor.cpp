#include "DatedNoteEditor.h"

#include "Clock.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "Recordset.h"
#include "Shell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

DatedNoteEditor::DatedNoteEditor(const Shape& shape, const QString& parentField, const QString& frameCaption,
                                 QWidget* parent)
    : RecordEditor(shape, parent), m_parentField(parentField)
{
    QGroupBox* frame = FormFrame(this, frameCaption, m_form);
    m_form->addRow(QStringLiteral("Entry Date"), TaggedControl<DatePicker>(frame, QStringLiteral("dp"), QStringLiteral("@EntryDate")));
    m_txtDescription = TaggedControl<QLineEdit>(frame, QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    m_form->addRow(QStringLiteral("Description"), m_txtDescription);
    SetBody(frame);
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void DatedNoteEditor::AddNotes()
{
    QWidget* frame = m_form->parentWidget();
    auto* notes = TaggedControl<QPlainTextEdit>(frame, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(80);
    m_form->addRow(QStringLiteral("Notes"), notes);
}

void DatedNoteEditor::Setup(int recordId, int parentId)
{
    m_idParent = parentId;
    RecordEditor::Setup(recordId, parentId);
}

void DatedNoteEditor::NewRecord()
{
    if (auto* dp = findChild<DatePicker*>(QStringLiteral("dp")))
        dp->SetCurrentDate(Clock::today());
    RecordEditor::NewRecord();
}

void DatedNoteEditor::AfterLoad(const Recordset& rs)
{
    m_idParent = rs.field(m_parentField).toInt();
}

void DatedNoteEditor::CheckRecord(QStringList& errors)
{
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("A description must be entered.");
}

QString DatedNoteEditor::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

bool DatedNoteEditor::WriteOwnFields(Recordset& rs, bool)
{
    return rs.setField(m_parentField, m_idParent);
}

void DatedNoteEditor::ShowHelp()
{
    HelpContents(this);
}
