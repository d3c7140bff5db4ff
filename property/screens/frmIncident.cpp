#include "frmIncident.h"

#include "Clock.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmIncident::frmIncident(QWidget* parent)
    : RecordEditor({QStringLiteral("frmIncident"), dbType::Incident, QStringLiteral("Incident"),
                    QStringLiteral("IdIncident"), QStringLiteral("Incident")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Incident"));
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Incident Details"), form);
    form->addRow(QStringLiteral("Entry Date"), TaggedControl<DatePicker>(frame, QStringLiteral("dp"), QStringLiteral("@EntryDate")));
    m_txtDescription = TaggedControl<QLineEdit>(frame, QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    form->addRow(QStringLiteral("Description"), m_txtDescription);
    m_cboSeverity = TaggedControl<QComboBox>(frame, QStringLiteral("cboSeverity"), QStringLiteral("?Severity"));
    auto* lblSeverity = new QLabel(QStringLiteral("Severity"), frame);
    lblSeverity->setObjectName(QStringLiteral("lblSeverity"));
    form->addRow(lblSeverity, m_cboSeverity);
    auto* notes = TaggedControl<QPlainTextEdit>(frame, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(80);
    form->addRow(QStringLiteral("Notes"), notes);
    SetBody(frame);
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmIncident::Setup(int recordId, int parentId)
{
    m_idTenant = parentId;
    RecordEditor::Setup(recordId, parentId);
}

void frmIncident::NewRecord()
{
    m_cboSeverity->clear();
    m_cboSeverity->addItems({QStringLiteral("0 - Informational"), QStringLiteral("1 - Caution"),
                             QStringLiteral("2 - Warning"), QStringLiteral("3 - Critical")});
    m_cboSeverity->setCurrentIndex(0);
    if (auto* dp = findChild<DatePicker*>(QStringLiteral("dp")))
        dp->SetCurrentDate(Clock::today());
    RecordEditor::NewRecord();
}

void frmIncident::AfterLoad(const Recordset& rs)
{
    m_idTenant = rs.field(QStringLiteral("IdTenant")).toInt();
}

void frmIncident::CheckRecord(QStringList& errors)
{
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("A description must be entered.");
}

QString frmIncident::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

bool frmIncident::WriteOwnFields(Recordset& rs, bool)
{
    return rs.setField(QStringLiteral("IdTenant"), m_idTenant);
}

void frmIncident::ShowHelp()
{
    HelpContents(this);
}
